// Arabic keyboard — the text box's document read and written in UTF-16 code units.
#include "textwin/UnitText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t cr = u'\r';
constexpr char16_t lf = u'\n';
// The format property that marks a placeholder; its value is the unit.
constexpr int unitProperty = QTextFormat::UserProperty + 1;

// Units that QTextCursor::insertText would turn into a block or frame break.
bool needsPlaceholder(QChar unit) {
    return unit == cr || unit == lf || unit == QChar::ParagraphSeparator || unit == u'\xFDD0' ||
           unit == u'\xFDD1';
}

// What the box shows for such a unit; only the format says it is one.
QChar glyphOf(QChar unit) {
    if (unit == cr)
        return u'\x240D'; // SYMBOL FOR CARRIAGE RETURN
    if (unit == lf)
        return u'\x240A'; // SYMBOL FOR LINE FEED
    return QChar::ReplacementCharacter;
}

bool looksLikeGlyph(QChar ch) {
    return ch == u'\x240D' || ch == u'\x240A' || ch == QChar::ReplacementCharacter;
}

// The last unit before `end` that reading the text must look at (a block
// separator or a placeholder's glyph, all at U+2029 or above, where Arabic
// and Latin letters are not), or -1. Eight units at a time where the
// processor has SSE2: a copy of a long text is mostly this scan.
qsizetype lastToLookAt(const QChar *data, qsizetype end) {
    constexpr char16_t first = QChar::ParagraphSeparator;
#ifdef __SSE2__
    const __m128i belowFirst = _mm_set1_epi16(short(first - 1));
    for (; end >= 8; end -= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + end - 8));
        // Nothing is left of a unit below `first` once belowFirst is taken off.
        const __m128i left = _mm_subs_epu16(units, belowFirst);
        const quint32 below =
            quint32(_mm_movemask_epi8(_mm_cmpeq_epi16(left, _mm_setzero_si128())));
        if (const quint32 lookAt = ~below & 0xFFFF) // two bits per unit
            return end - 8 + (31 - qCountLeadingZeroBits(lookAt)) / 2;
    }
#endif
    while (end-- > 0)
        if (data[end].unicode() >= first)
            return end;
    return -1;
}

QTextCharFormat placeholderFormat(QChar unit) {
    QTextCharFormat format;
    format.setProperty(unitProperty, int(unit.unicode()));
    format.setForeground(Qt::gray);
    return format;
}

// The unit a placeholder at `pos` stands for, or a null QChar if the
// character there is real text. A pasted look-alike has no such format. Read
// from the block's fragments: a cursor would lay the line out again.
QChar placeholderAt(const QTextDocument *doc, int pos) {
    if (!looksLikeGlyph(doc->characterAt(pos)))
        return QChar();
    const QTextBlock block = doc->findBlock(pos);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(pos)) {
            const QVariant unit = fragment.charFormat().property(unitProperty);
            return unit.isValid() ? QChar(char16_t(unit.toInt())) : QChar();
        }
    }
    return QChar();
}

// Inserts the units at the cursor: CR LF as a block break, the units the
// document cannot hold as placeholders, everything else as itself.
void insertUnits(QTextCursor &cursor, const QString &units) {
    const QTextCharFormat plain;
    qsizetype runStart = 0;
    const auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            cursor.insertText(units.mid(runStart, end - runStart), plain);
    };
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QChar unit = units.at(i);
        if (unit == cr && i + 1 < units.size() && units.at(i + 1) == lf) {
            ++i; // insertText makes one block break of CR LF
            continue;
        }
        if (!needsPlaceholder(unit))
            continue;
        flushRun(i);
        cursor.insertText(QString(glyphOf(unit)), placeholderFormat(unit));
        runStart = i + 1;
    }
    flushRun(units.size());
}

} // namespace

bool UnitText::besideLoneHalf(const QTextDocument *doc, int from, int to) {
    return (from >= 1 && placeholderAt(doc, from - 1) == cr) ||
           (to < doc->characterCount() - 1 && placeholderAt(doc, to) == lf);
}

bool UnitText::isPlaceholder(const QTextDocument *doc, int pos) {
    return !placeholderAt(doc, pos).isNull();
}

bool UnitText::isSplitBreak(const QTextDocument *doc, int pos) {
    return pos >= 1 && pos < doc->characterCount() - 1 && placeholderAt(doc, pos - 1) == cr &&
           placeholderAt(doc, pos) == lf;
}

void UnitText::joinSplitBreak(QTextCursor &cursor, int pos) {
    if (!isSplitBreak(cursor.document(), pos))
        return;
    cursor.setPosition(pos - 1);
    cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("\r\n"), QTextCharFormat());
}

bool UnitText::storesAsIs(const QString &units) {
    return std::none_of(units.begin(), units.end(), needsPlaceholder);
}

UnitText::DocPos UnitText::toDoc(const QTextDocument *doc, int unit) {
    // Block b starts at unit position + b: each earlier break is two units
    // but one document position.
    int lo = 0;
    int hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= unit)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const int offset = unit - (block.position() + lo);
    const int textLength = block.length() - 1;
    if (offset <= textLength)
        return {block.position() + offset, false};
    return {block.position() + textLength, true};
}

int UnitText::toUnits(const QTextDocument *doc, DocPos at) {
    return at.pos + doc->findBlock(at.pos).blockNumber() + (at.half ? 1 : 0);
}

int UnitText::length(const QTextDocument *doc) {
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

QString UnitText::read(const QTextDocument *doc, DocPos from, DocPos to) {
    QString units;
    if (to.pos > from.pos) {
        // Straight from the blocks' texts: a cursor's selection would lay
        // out the lines it touches.
        units.reserve(to.pos - from.pos);
        for (QTextBlock block = doc->findBlock(from.pos); block.isValid(); block = block.next()) {
            const int start = qMax(from.pos, block.position());
            const int end = qMin(to.pos, block.position() + block.length());
            const QString text = block.text();
            for (int pos = start; pos < end; ++pos) {
                const int i = pos - block.position();
                if (i == text.size()) {
                    units += QStringLiteral("\r\n");
                    continue;
                }
                const QChar ch = text.at(i);
                const QChar unit = looksLikeGlyph(ch) ? placeholderAt(doc, pos) : QChar();
                units += unit.isNull() ? ch : unit;
            }
            if (end >= to.pos)
                break;
        }
    }
    // A half position cuts the break at its document position.
    if (to.half)
        units += cr;
    if (from.half)
        units.remove(0, 1);
    return units;
}

QString UnitText::readAll(const QTextDocument *doc) {
    // The whole document at once, its block separators widened to CR LF in
    // place from the back, each run between them moved once.
    QString units = doc->toRawText();
    const qsizetype raw = units.size();
    units.resize(raw + doc->blockCount() - 1);
    QChar *data = units.data();
    qsizetype to = units.size();
    qsizetype runEnd = raw;
    for (qsizetype i = raw; (i = lastToLookAt(data, i)) >= 0;) {
        const QChar ch = data[i];
        if (ch != QChar::ParagraphSeparator && !looksLikeGlyph(ch))
            continue;
        const qsizetype run = runEnd - (i + 1);
        to -= run;
        if (to != i + 1)
            memmove(data + to, data + i + 1, run * sizeof(QChar));
        if (ch == QChar::ParagraphSeparator) {
            data[--to] = lf;
            data[--to] = cr;
        } else {
            const QChar unit = placeholderAt(doc, int(i));
            data[--to] = unit.isNull() ? ch : unit;
        }
        runEnd = i;
    }
    if (to != runEnd)
        memmove(data + to - runEnd, data, runEnd * sizeof(QChar));
    return units;
}

int UnitText::replace(QTextDocument *doc, int from, int to, const QString &units) {
    const DocPos start = toDoc(doc, from);
    const DocPos end = toDoc(doc, to);
    // A break that the range cuts loses its whole document position and
    // keeps its uncut half as a lone unit.
    QString inserted = units;
    if (start.half)
        inserted.prepend(cr);
    if (end.half)
        inserted.append(lf);

    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.setPosition(start.pos);
    cursor.setPosition(end.pos + (end.half ? 1 : 0), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    insertUnits(cursor, inserted);
    joinSplitBreak(cursor, cursor.position());
    joinSplitBreak(cursor, start.pos);
    cursor.endEditBlock();
    return from + int(units.size());
}
