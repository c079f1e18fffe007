// Arabic keyboard — the buttons around the keys.
#pragma once

#include "keyboard/Action.h"

#include <QRgb>

#include <array>

namespace FunctionButtons {

// A button of the keyboard window's own, placed in twips in its client area.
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
    Action action;
    // The default button: Enter clicks it, and its caption is bold.
    bool isDefault;
    // What a screen reader says where the caption is English or an arrow;
    // the caption otherwise.
    const char16_t *spokenName = nullptr;
};

// Bottom of the stack first.
const std::array<Button, 8> &buttons();

} // namespace FunctionButtons
