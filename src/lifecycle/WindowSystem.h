// Arabic keyboard — what Qt's window flags cannot ask of the window system.
#pragma once

class QWidget;

namespace WindowSystem {

// Keeps the window out of the taskbar and pager. Call before the window is
// first shown (from showEvent); on platforms other than X11 it does nothing,
// since there the compositor alone decides.
void skipTaskbar(QWidget *window);

// Writes the window's title to WM_NAME as UTF-8, labelled so. Qt writes it in
// the locale's 8-bit encoding, and under LANG=C that is UTF-8 bytes labelled
// Latin-1: tools that read WM_NAME then show garbage. Call once the window
// exists (from showEvent) and after every change of its title.
void writeTitle(QWidget *window);

} // namespace WindowSystem
