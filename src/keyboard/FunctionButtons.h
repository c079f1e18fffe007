// Arabic keyboard — the buttons around the keys.
#pragma once

#include <QRgb>

#include <array>

namespace FunctionButtons {

// A button of the keyboard window's own, placed in twips in its client area.
// The toggle has no click of its own here: the window switches the layers.
struct Button {
    const char *name;
    const char16_t *caption;
    int left;
    int top;
    int width;
    int height;
    QRgb face;
    bool rightToLeft;
    int tabPosition;
    void (*click)();
    // What a screen reader says where the caption is English or an arrow;
    // the caption otherwise.
    const char16_t *spokenName = nullptr;
};

// Bottom of the stack first.
const std::array<Button, 8> &buttons();

} // namespace FunctionButtons
