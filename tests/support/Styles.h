// Arabic keyboard tests — the desktop styles a user may bring.
#pragma once

namespace Support {

// Qt's own styles and GNOME's (adwaita-qt), light and dark.
inline constexpr const char *desktopStyles[] = {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"};

} // namespace Support
