// Arabic keyboard — start-up.
#pragma once

class FrmKeys;

namespace Application {

// Makes the bundled Arabic font the first choice for every widget, so Arabic
// shows even on a system without an Arabic font.
void installFonts();

// Everything the program does before the event loop: the keyboard window is
// created, its load step opens the text window, then the keyboard shows.
FrmKeys *start();

} // namespace Application
