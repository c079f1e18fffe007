// Arabic keyboard — one very long line, laid out in pieces.
#include "textwin/LongLine.h"

#include <QPainter>

#include <algorithm>

namespace {

// About what a user sees of a line at once; shaping this much after an edit
// costs well under a millisecond.
constexpr int pieceLength = 1024;

// Such a unit acts on text well beyond its neighbours, so a piece shaped without it would come out
// differently.
bool cutsTheLine(QChar ch) {
    const char16_t u = ch.unicode();
    return u == u'\t' || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// True for empty text, so an edit that only deletes passes this check in `update`.
bool canCut(QStringView text) {
    return std::none_of(text.begin(), text.end(), cutsTheLine);
}

// Whether the line may be cut before the unit at `i`.
bool safeCut(const QString &text, int i) {
    // The bounds are tested first because both neighbours are read; neither end of the text counts
    // as a cut.
    if (i <= 0 || i >= text.size() || text.at(i - 1) != u' ')
        return false;
    const QChar::Direction direction = text.at(i).direction();
    return direction == QChar::DirAL || direction == QChar::DirR;
}

// Clips the ranges to [from, to) and counts them from `from`, as a piece's own layout does. A
// range at 1000 of length 100, taken within 1024 to 2048, becomes start 0, length 76.
QList<QTextLayout::FormatRange> within(const QList<QTextLayout::FormatRange> &formats, int from,
                                       int to) {
    QList<QTextLayout::FormatRange> part;
    for (const QTextLayout::FormatRange &range : formats) {
        const int start = qMax(range.start, from);
        const int end = qMin(range.start + range.length, to);
        if (start < end)
            part.append({start - from, end - start, range.format});
    }
    return part;
}

} // namespace

// Held by pointer in the list, since a QTextLayout can be neither copied nor moved. `start` and
// `length` count units of the whole line, and each piece starts where the one before it ends.
struct LongLine::Piece {
    int start = 0;
    int length = 0;
    QTextLayout layout;
    qreal width = 0;
    qreal ascent = 0;
    // From the line's right end to the piece's right edge.
    qreal right = 0;
};

LongLine::LongLine(const Style &style) : m_style(style) {
    // Each piece's text must begin at x = 0 of its own layout, so that `leftOf` is all that has to
    // be added to place it. AlignAbsolute keeps left as left in right-to-left text.
    m_style.option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    m_style.option.setWrapMode(QTextOption::NoWrap);
}

// Defined here because destroying the list needs the complete Piece.
LongLine::~LongLine() = default;

std::unique_ptr<LongLine> LongLine::make(const QString &text,
                                         const QList<QTextLayout::FormatRange> &formats,
                                         const Style &style) {
    if (text.size() < threshold || !canCut(text))
        return nullptr;
    std::unique_ptr<LongLine> line(new LongLine(style));
    line->cut(text, formats, 0, int(text.size()), line->m_pieces);
    // A single piece means no usable cut was found, so nothing would be gained over an ordinary
    // layout.
    if (line->m_pieces.size() < 2)
        return nullptr;
    line->measure();
    return line;
}

void LongLine::cut(const QString &text, const QList<QTextLayout::FormatRange> &formats, int from,
                   int to, std::vector<std::unique_ptr<Piece>> &into) const {
    int start = from;
    while (start < to) {
        int end = to;
        // A rest of up to 2048 units stays whole. For 4096 units with safe cuts at 1030 and 2054,
        // the pieces are 0 to 1030, 1030 to 2054 and the remaining 2042. Without a safe cut, the
        // search runs to `to` and the piece takes everything left.
        if (to - start > 2 * pieceLength) {
            end = start + pieceLength;
            while (end < to && !safeCut(text, end))
                ++end;
            // A last piece too short to be worth its own layout joins this one.
            if (to - end < pieceLength / 2)
                end = to;
        }
        auto piece = std::make_unique<Piece>();
        piece->start = start;
        piece->length = end - start;
        QTextLayout &layout = piece->layout;
        layout.setText(text.mid(start, end - start));
        layout.setFont(m_style.font);
        layout.setTextOption(m_style.option);
        layout.setFormats(within(formats, start, end));
        // Keeps the shaped glyphs after endLayout, so that painting need not shape them again.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setNumColumns(end - start);
        layout.endLayout();
        piece->width = line.naturalTextWidth();
        piece->ascent = line.ascent();
        into.push_back(std::move(piece));
        start = end;
    }
}

// Must run after every change to the list, since each piece's place depends on the widths before
// it. Widths 300, 200 and 100 give `right` 0, 300 and 500 and a total of 600. It only adds up
// numbers and shapes nothing.
void LongLine::measure() {
    m_width = 0;
    m_ascent = 0;
    qreal below = 0;
    for (const auto &piece : m_pieces) {
        piece->right = m_width;
        m_width += piece->width;
        m_ascent = qMax(m_ascent, piece->ascent);
        below = qMax(below, piece->layout.lineAt(0).height() - piece->ascent);
    }
    m_descent = below;
}

bool LongLine::update(const QString &text, const QList<QTextLayout::FormatRange> &formats, int from,
                      int removed, int added) {
    // The limit is half of what `make` asks for, so a line edited around 4096 units does not keep
    // switching layouts. Only the added units are checked, as the others passed earlier. Every
    // false return comes before the pieces are changed.
    if (text.size() < threshold / 2 || !canCut(QStringView(text).mid(from, added)))
        return false;
    // Every piece the edit touches, even at its edge, is cut again: an edit
    // beside a cut can take away what makes it safe.
    const auto touches = [&](const std::unique_ptr<Piece> &piece) {
        return piece->start + piece->length >= from && piece->start <= from + removed;
    };
    const auto first = std::find_if(m_pieces.begin(), m_pieces.end(), touches);
    if (first == m_pieces.end())
        return false;
    auto last = first;
    while (last + 1 != m_pieces.end() && touches(*(last + 1)))
        ++last;
    // Pieces still hold positions from before the edit, while `text` is the line after it. Three
    // units inserted at 1500 into a piece from 1030 to 2054 make 1030 to 2057 the stretch to cut
    // again.
    const int delta = added - removed;
    const int start = (*first)->start;
    const int end = (*last)->start + (*last)->length + delta;
    std::vector<std::unique_ptr<Piece>> fresh;
    cut(text, formats, start, end, fresh);
    // Done before the erase, which invalidates `last`.
    for (auto it = last + 1; it != m_pieces.end(); ++it)
        (*it)->start += delta;
    const auto at = m_pieces.erase(first, last + 1);
    m_pieces.insert(at, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    measure();
    return true;
}

// A position on a cut belongs to the later piece, and the end of the text to the last one.
int LongLine::pieceAt(int pos) const {
    // The last piece that starts at or before pos.
    const auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), pos,
                                     [](int p, const auto &piece) { return p < piece->start; });
    return int(std::max(it - m_pieces.begin() - 1, std::ptrdiff_t(0)));
}

// Turns the distance from the right end into an x from the left: with widths 300, 200 and 100, the
// lefts are 300, 100 and 0.
qreal LongLine::leftOf(int piece) const {
    const Piece &p = *m_pieces[piece];
    return m_width - p.right - p.width;
}

qreal LongLine::cursorToX(int pos) const {
    const int i = pieceAt(pos);
    const Piece &piece = *m_pieces[i];
    return leftOf(i) + piece.layout.lineAt(0).cursorToX(pos - piece.start);
}

int LongLine::xToCursor(qreal x) const {
    for (int i = 0; i < pieceCount(); ++i) {
        const qreal left = leftOf(i);
        // Lefts fall as `i` grows, so the first one at or before x is the piece hit. An x beyond
        // the right end goes to the first piece, one beyond the left end to the last.
        if (x >= left || i == pieceCount() - 1) {
            const Piece &piece = *m_pieces[i];
            return piece.start + piece.layout.lineAt(0).xToCursor(x - left);
        }
    }
    return 0;
}

void LongLine::draw(QPainter *painter, QPointF origin,
                    const QList<QTextLayout::FormatRange> &selections, const QRectF &clip) const {
    for (int i = 0; i < pieceCount(); ++i) {
        const Piece &piece = *m_pieces[i];
        const qreal left = origin.x() + leftOf(i);
        if (left > clip.right() || left + piece.width < clip.left())
            continue;
        // Pieces can differ in ascent, for instance through a fallback font; the shift down puts
        // them all on one baseline.
        piece.layout.draw(painter, QPointF(left, origin.y() + m_ascent - piece.ascent),
                          within(selections, piece.start, piece.start + piece.length), clip);
    }
}

void LongLine::drawCursor(QPainter *painter, QPointF origin, int pos, int width) const {
    const QPointF top(origin.x() + cursorToX(pos), origin.y());
    // Uses the whole line's height, so the caret keeps its size from piece to piece.
    painter->fillRect(QRectF(top, QSizeF(width, height())), painter->pen().brush());
}
