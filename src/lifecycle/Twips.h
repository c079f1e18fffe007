// Arabic keyboard — design geometry in twips.
#pragma once

#include <QRect>

// The layout is designed in twips (1/1440 inch); at 96 dpi a pixel is 15 twips.
// Qt's high-dpi scaling then applies on top of these logical pixels.
namespace Twips {

constexpr int perPixel = 15;

constexpr int toPx(int twips) {
    return twips / perPixel;
}
constexpr float fromPx(float px) {
    return px * perPixel;
}

inline QRect rect(int left, int top, int width, int height) {
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

} // namespace Twips
