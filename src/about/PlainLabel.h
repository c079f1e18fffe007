// Arabic keyboard — a label whose CR LF shows as one line break.
#pragma once

#include <QLabel>

// A plain-text label that keeps its text exactly as given but shows each
// CR LF as one line break. QLabel lays the CR out as a character of its own,
// which shifts the line it ends: right-aligned Arabic then loses its last
// letter at the edge.
class PlainLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
