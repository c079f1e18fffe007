// Arabic keyboard tests — how far a text shown on screen stands out from
// what it is shown on.
#pragma once

#include "about/Legibility.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <map>

namespace Support {

// The picture of what the widget shows within `inside`, its own coordinates.
inline QImage shownIn(QWidget *widget, const QRect &inside) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(inside);
}

// The commonest colour of a picture: the background of a text on it.
inline QColor commonest(const QImage &image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first);
}

// The contrast between the picture's background and the pixel that stands
// out most from it: the cores of the strokes, not their softened edges.
inline double strongestContrast(const QImage &image) {
    const QColor back = commonest(image);
    double most = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, Legibility::contrast(back, QColor::fromRgb(image.pixel(x, y))));
    return most;
}

} // namespace Support
