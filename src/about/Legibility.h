// Arabic keyboard — text colours that read on their background.
#pragma once

#include <QColor>

class QFont;

namespace Legibility {

// The contrast of two colours as accessibility guidelines (WCAG 2) measure
// it: from 1 (the same lightness) to 21 (black on white).
double contrast(const QColor &a, const QColor &b);

// The contrast a text in this font needs: 4.5, or 3 for large text (14 pt
// bold, 18 pt).
double neededBy(const QFont &font);

// The background itself where the text reads on it; else the nearest shade
// of it, darker behind a light text and lighter behind a dark one, on which
// it reads. The text keeps its colour: it is often the design's own.
QColor backgroundFor(const QColor &text, const QColor &background, double needed);

} // namespace Legibility
