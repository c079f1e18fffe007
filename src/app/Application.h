// Arabic keyboard — start-up.
#pragma once

class FrmKeys;

namespace Application {

// Makes the bundled Arabic font the first choice for every widget, so Arabic
// shows even on a system without an Arabic font.
void installFonts();

// Qt's own texts (the text box's context menu, its dialogs) in Arabic, like
// the rest of the program, where Qt's Arabic translation is installed. Once
// per process; the windows keep their design direction.
void installQtTranslation();

// Everything the program does before the event loop: the keyboard window is
// created, its load step opens the text window, then the keyboard shows.
FrmKeys *start();

} // namespace Application
