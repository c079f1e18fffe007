// Arabic keyboard — the text box with the classic edit-box contract.
#include "textwin/TextBox.h"

#include <QTextBlock>

namespace {
const QString crlf = QStringLiteral("\r\n");
}

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Txt"));
    setLayoutDirection(Qt::RightToLeft);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString TextBox::text() const
{
    return toPlainText().replace(QLatin1Char('\n'), crlf);
}

void TextBox::setText(const QString &text)
{
    setPlainText(QString(text).replace(crlf, QStringLiteral("\n")));
}

static int unitsBefore(const QTextDocument *doc, int position)
{
    return position + doc->findBlock(position).blockNumber();
}

static int positionOf(const QTextDocument *doc, int units)
{
    int pos = 0;
    while (pos < doc->characterCount() - 1 && unitsBefore(doc, pos + 1) <= units)
        ++pos;
    return pos;
}

int TextBox::selStart() const
{
    return unitsBefore(document(), textCursor().selectionStart());
}

void TextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(positionOf(document(), start));
    setTextCursor(c);
}

int TextBox::selLength() const
{
    const QTextCursor c = textCursor();
    return unitsBefore(document(), c.selectionEnd()) - unitsBefore(document(), c.selectionStart());
}

void TextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(positionOf(document(), unitsBefore(document(), start) + length),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TextBox::selText() const
{
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, crlf);
}

void TextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    c.insertText(QString(text).replace(crlf, QStringLiteral("\n")));
    setTextCursor(c);
}
