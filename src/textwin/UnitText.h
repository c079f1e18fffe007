// Arabic keyboard — the text box's document read and written in UTF-16 code units.
#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

// Only CR LF is a block break of the document. Every code unit the document
// cannot hold as itself (a lone CR or LF, U+2029, U+FDD0, U+FDD1) stands in
// its line as one placeholder character whose format remembers the unit, so
// each unit is exactly one document position and undo restores it like text.
// A unit position lying between the CR and the LF of a break has no document
// position of its own: it is the break's document position plus `half`.
namespace UnitText {

struct DocPos {
    int pos = 0;
    bool half = false;
};

// O(log n) in the number of lines.
DocPos toDoc(const QTextDocument *doc, int unit);
int toUnits(const QTextDocument *doc, DocPos at);
int length(const QTextDocument *doc);

// Whether the document holds these units as themselves, breaks included.
bool storesAsIs(const QString &units);

// The units between two positions, from <= to.
QString read(const QTextDocument *doc, DocPos from, DocPos to);
// All units, as fast as the document can be read.
QString readAll(const QTextDocument *doc);
// Whether the character at `pos` is a placeholder for a unit.
bool isPlaceholder(const QTextDocument *doc, int pos);

// A lone CR just before a lone LF, at document position `pos`, is a line
// break again: the join turns them into one, in the cursor's edit block.
bool isSplitBreak(const QTextDocument *doc, int pos);
// Whether a lone CR stands just before `from` or a lone LF at `to`, so that
// removing what lies between could bring them together.
bool besideLoneHalf(const QTextDocument *doc, int from, int to);
void joinSplitBreak(QTextCursor &cursor, int pos);

// Replaces the units [from, to) by `units` inside one edit block and returns
// the unit position just after them.
int replace(QTextDocument *doc, int from, int to, const QString &units);

} // namespace UnitText
