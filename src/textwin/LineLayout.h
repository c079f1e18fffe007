// Arabic keyboard — the text box's layout of unwrapped right-aligned lines.
#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

#include <functional>
#include <memory>

class LongLine;

// Lays out every block as one unwrapped line that stands at the right edge
// of the text's width: the viewport's width, or the widest line's if that is
// wider. So a line wider than the box reaches to the left from that edge, and
// the scroll range, measured from 0, covers it all the way to its end.
//
// The widest line is tracked incrementally, block by block, so an edit costs
// the same however many lines there are, even when the widest one shrinks.
// A block is positioned for the current width when it is next asked for its
// bounding rectangle, which painting, hit tests and the caret all do first.
class LineLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit LineLayout(QTextDocument *document);
    ~LineLayout() override;

    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // The width every line is right-aligned to.
    qreal contentWidth() const;

    // A line far wider than the screen is shaped in pieces, which paint it,
    // place its caret and follow its edits; the toolkit's own layout of it
    // is left empty then until layOutForToolkit makes it, for the toolkit's
    // own hit tests and caret moves. Null for every other line.
    const LongLine *pieces(const QTextBlock &block) const;
    void layOutForToolkit(const QTextBlock &block) const;
    // Which lines stand wholly in view. Only those are left to their pieces
    // alone: the toolkit reads its own layout of a line it scrolls to.
    void setShown(std::function<bool(const QTextBlock &)> shown) { m_shown = std::move(shown); }

    class Widths;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // What an edit inside one line changed, in that line's units.
    struct Edit {
        int from = -1;
        int removed = 0;
        int added = 0;
    };
    void layoutBlock(const QTextBlock &block, const Edit &edit) const;
    qreal layOutWhole(const QTextBlock &block) const;
    void placeBlock(const QTextBlock &block) const;
    qreal viewWidth() const;
    void noteWidthChange(qreal before) const;

    bool keepsGlyphs(const QTextBlock &block) const;
    void noteEdited(const QTextBlock &block) const;

    std::shared_ptr<Widths> m_widths;
    // In the line last edited, which the next key most likely edits again.
    mutable QTextCursor m_edited;
    int m_blockCount = 1;
    std::function<bool(const QTextBlock &)> m_shown;
};
