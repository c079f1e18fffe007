// Arabic keyboard benchmarks — texts of a given size to edit in.
#pragma once

#include <QString>

namespace ArabicText {

// Arabic words with diacritics, in lines of about 60 characters joined by
// `lineBreak`, `units` UTF-16 code units long in all (the break included).
QString make(qsizetype units, const QString &lineBreak = QStringLiteral("\r\n"));

// `lines` short lines of `perLine` letters, for the cost of finding a line.
QString lines(qsizetype lines, int perLine, const QString &lineBreak = QStringLiteral("\r\n"));

} // namespace ArabicText
