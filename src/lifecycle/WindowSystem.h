// Arabic keyboard — what Qt's window flags cannot ask of the window system.
#pragma once

class QWidget;

namespace WindowSystem {

// Keeps the window out of the taskbar and pager. Call before the window is
// first shown (from showEvent); on platforms other than X11 it does nothing,
// since there the compositor alone decides.
void skipTaskbar(QWidget *window);

} // namespace WindowSystem
