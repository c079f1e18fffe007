// Arabic keyboard tests — what the text box must do, written from its rules.
#pragma once

#include <QString>

// The text box as a UTF-16 string with a selection counted in code units. A
// line break is CR LF; a carriage return or line feed on its own is an
// ordinary character. Every editing path the user has is one function here,
// so a test can drive the real box and this model side by side.
class TextModel {
public:
    QString text;
    int start = 0;
    int length = 0;
    // What the user last put on the clipboard through the box or the keys.
    QString clipboard;

    QString selected() const { return text.mid(start, length); }

    // Selection start first (caret, nothing selected), then the length.
    void select(int selStart, int selLength);
    // The caret ends after the new text, nothing selected.
    void replaceSelection(const QString &with);

    // The keyboard window's operations.
    void typeText(const QString &keyText) { replaceSelection(selected() + keyText); }
    void deleteBack();
    void clearText();
    void copyAll() { clipboard = text; }
    void selectAll() { select(0, int(text.size())); }

    // The physical keyboard inside the box: typing replaces the selection.
    void type(const QString &typed) { replaceSelection(typed); }
    void backspace();
    void copy();
    void cut();
    // Pasting an empty clipboard changes nothing, not even the selection.
    void paste();

    // A pasted CR LF and a pasted lone LF each become one line break; a lone
    // CR stays a character.
    static QString pastedForm(const QString &clip);

private:
    // Units taken by the character that ends just before `pos`: a line break
    // or a surrogate pair counts as one character.
    int unitsBefore(int pos, bool lineBreakIsOne) const;
};
