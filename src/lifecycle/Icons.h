// Arabic keyboard — the icons the windows show.
#pragma once

#include <QIcon>

namespace Icons {

// Keyboard keycaps: the program's own icon, worn by the keyboard window.
QIcon program();
// A ruled writing pad: the text window's icon.
QIcon textWindow();

} // namespace Icons
