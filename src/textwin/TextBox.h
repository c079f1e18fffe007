// Arabic keyboard — the text box with the classic edit-box contract.
#pragma once

#include <QPlainTextEdit>

// A multi-line, right-to-left text box whose text, selection start and
// selection length are read and written in UTF-16 code units, with a line
// break stored as CR LF (two units).
class TextBox : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)

public:
    explicit TextBox(QWidget *parent = nullptr);

    QString text() const;
    // Replaces the whole text; the caret goes to 0 with nothing selected.
    void setText(const QString &text);

    int selStart() const;
    // Puts the caret at the given unit, nothing selected.
    void setSelStart(int start);
    int selLength() const;
    // Selects that many units from the selection start onwards.
    void setSelLength(int length);

    QString selText() const;
    // Replaces the selection (or inserts at the caret); the caret ends after
    // the new text, nothing selected.
    void setSelText(const QString &text);
};
