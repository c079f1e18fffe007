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
    // What the user last put on the clipboard through the box or the keys;
    // nothing at all (not even an empty text) until then.
    QString clipboard;
    bool clipboardHasText = false;

    QString selected() const { return text.mid(start, length); }

    // Selection start first (caret, nothing selected), then the length.
    void select(int selStart, int selLength);
    // The caret ends after the new text, nothing selected.
    void replaceSelection(const QString &with);

    // The keyboard window's operations.
    void typeText(const QString &keyText) { replaceSelection(selected() + keyText); }
    // One unit, so a line break goes in two steps; never half a pair.
    void deleteBack() { deleteBefore(false); }
    void clearText();
    void copyAll() { putOnClipboard(text); }
    void putOnClipboard(const QString &copied);
    void selectAll() { select(0, int(text.size())); }

    // The box shows no caret between the CR and the LF of a line break, so a
    // key pressed in the box acts as if such an end of the selection stood
    // before the CR, where the user sees it.
    void toVisibleCaret();

    // The physical keyboard inside the box: typing replaces the selection.
    void type(const QString &typed) { replaceSelection(typed); }
    void backspace() { deleteBefore(true); }
    void copy();
    void cut();
    // Pasting from a clipboard without text changes nothing, not even the
    // selection; an empty text replaces the selection with nothing.
    void paste();

    // A pasted CR LF and a pasted lone LF each become one line break; a lone
    // CR stays a character.
    static QString pastedForm(const QString &clip);

private:
    // Units taken by the character that ends just before `pos`: a line break
    // or a surrogate pair counts as one character.
    int unitsBefore(int pos, bool lineBreakIsOne) const;
    void deleteBefore(bool lineBreakIsOne);
};
