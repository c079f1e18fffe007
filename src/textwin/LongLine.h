// Arabic keyboard — one very long line, laid out in pieces.
#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

// A line far wider than any screen, shaped piece by piece so that an edit
// shapes again only the piece it touches. The pieces are cut only where the
// line reads the same cut as whole: after a space and before a right-to-left
// letter, where neither joining nor the bidi algorithm reaches across. A line
// with no such places, or with tabs or explicit direction embeddings (whose
// result depends on the whole line), cannot be cut: `make` gives nothing.
//
// The pieces stand right to left, the first at the right end of the line.
// x is measured from the line's left end, in pixels.
class LongLine {
public:
    struct Style {
        QFont font;
        QTextOption option;
        QPaintDevice *device = nullptr;
    };

    // Lines shorter than this are laid out as a whole.
    static constexpr int threshold = 4096;

    static std::unique_ptr<LongLine>
    make(const QString &text, const QList<QTextLayout::FormatRange> &formats, const Style &style);
    ~LongLine();

    // Follows an edit of the line: `removed` units at `from` were replaced by
    // `added` new ones. False if the line can no longer be cut as it is.
    bool update(const QString &text, const QList<QTextLayout::FormatRange> &formats, int from,
                int removed, int added);

    qreal width() const { return m_width; }
    qreal height() const { return m_ascent + m_descent; }
    int pieceCount() const { return int(m_pieces.size()); }

    // The caret's x before the unit at `pos` (0 to the text's length).
    qreal cursorToX(int pos) const;
    int xToCursor(qreal x) const;

    // Paints the pieces that meet `clip`, the line's left end at `origin`.
    void draw(QPainter *painter, QPointF origin, const QList<QTextLayout::FormatRange> &selections,
              const QRectF &clip) const;
    void drawCursor(QPainter *painter, QPointF origin, int pos, int width) const;

private:
    struct Piece;
    explicit LongLine(const Style &style);
    void cut(const QString &text, const QList<QTextLayout::FormatRange> &formats, int from, int to,
             std::vector<std::unique_ptr<Piece>> &into) const;
    void measure();
    int pieceAt(int pos) const;
    qreal leftOf(int piece) const;

    Style m_style;
    std::vector<std::unique_ptr<Piece>> m_pieces;
    qreal m_width = 0;
    qreal m_ascent = 0;
    qreal m_descent = 0;
};
