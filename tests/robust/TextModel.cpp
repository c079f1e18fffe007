// Arabic keyboard tests — what the text box must do, written from its rules.
#include "TextModel.h"

namespace {
const QString crlf = QStringLiteral("\r\n");
}

void TextModel::select(int selStart, int selLength) {
    start = selStart;
    length = selLength;
}

void TextModel::toVisibleCaret() {
    const auto visible = [this](int p) {
        return p > 0 && p < text.size() && text.at(p - 1) == u'\r' && text.at(p) == u'\n' ? p - 1
                                                                                          : p;
    };
    // The end is worked out while start still holds its old value. In "a\r\nb" with start 2 and
    // length 1, the end stays 3 and start becomes 1, so length grows to 2.
    const int end = visible(start + length);
    start = visible(start);
    length = end - start;
}

void TextModel::replaceSelection(const QString &with) {
    text.replace(start, length, with);
    start += int(with.size());
    length = 0;
}

int TextModel::unitsBefore(int pos, bool lineBreakIsOne) const {
    if (pos >= 2) {
        const QChar last = text.at(pos - 1), before = text.at(pos - 2);
        if (last.isLowSurrogate() && before.isHighSurrogate())
            return 2;
        if (lineBreakIsOne && last == u'\n' && before == u'\r')
            return 2;
    }
    // deleteBefore returns early at position 0, so one unit is there to take.
    return 1;
}

void TextModel::deleteBefore(bool lineBreakIsOne) {
    if (length == 0) {
        if (start == 0)
            return;
        const int n = unitsBefore(start, lineBreakIsOne);
        // Selecting the units that must go lets one replaceSelection serve both cases and leaves
        // start where they began.
        select(start - n, n);
    }
    replaceSelection(QString());
}

void TextModel::clearText() {
    text.clear();
    select(0, 0);
}

void TextModel::copy() {
    if (length > 0)
        putOnClipboard(selected());
}

void TextModel::cut() {
    if (length == 0)
        return;
    putOnClipboard(selected());
    replaceSelection(QString());
}

void TextModel::putOnClipboard(const QString &copied) {
    clipboard = copied;
    // Set even for an empty text, so that a later paste deletes the selection instead of doing
    // nothing.
    clipboardHasText = true;
}

void TextModel::paste() {
    if (clipboardHasText)
        replaceSelection(pastedForm(clipboard));
}

QString TextModel::pastedForm(const QString &clip) {
    QString out;
    out.reserve(clip.size());
    for (qsizetype i = 0; i < clip.size(); ++i) {
        const QChar c = clip.at(i);
        // "\r\r\n\n" becomes "\r\r\n\r\n": the first CR stays, the pair is kept and the last LF
        // gains a CR. Skipping the pair's LF keeps it from counting as a second break.
        if (c == u'\r' && i + 1 < clip.size() && clip.at(i + 1) == u'\n') {
            out += crlf;
            ++i;
        } else if (c == u'\n') {
            out += crlf;
        } else {
            out += c;
        }
    }
    return out;
}
