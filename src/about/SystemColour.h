// Arabic keyboard — the classic system colours of the about window, as desktop palette roles.
#pragma once

#include <QPalette>

// The window is designed in the classic numbered system colours; each is drawn
// in the desktop palette's colour for the same role, so the window follows the
// user's theme.
enum class SystemColour {
    Desktop = 1,
    Window = 5,
    WindowText = 8,
    CaptionText = 9,
    AppWorkspace = 12,
    ButtonText = 18,
    InactiveCaptionText = 19,
    Light3D = 22,
};

constexpr QPalette::ColorRole paletteRole(SystemColour colour) {
    switch (colour) {
    case SystemColour::Window:
        return QPalette::Base;
    case SystemColour::WindowText:
        return QPalette::Text;
    // A palette has no desktop colour; the accent is the theme's own strong
    // background and pairs with the caption text below.
    case SystemColour::Desktop:
        return QPalette::Highlight;
    case SystemColour::CaptionText:
        return QPalette::HighlightedText;
    case SystemColour::AppWorkspace:
        return QPalette::Dark;
    case SystemColour::ButtonText:
        return QPalette::ButtonText;
    // Classic schemes give inactive caption text the neutral face colour.
    case SystemColour::InactiveCaptionText:
        return QPalette::Window;
    case SystemColour::Light3D:
        return QPalette::Light;
    }
    return QPalette::Window;
}
