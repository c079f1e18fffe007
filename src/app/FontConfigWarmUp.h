// Arabic keyboard — the system's font configuration, read while Qt sets up.
#pragma once

// Reading fontconfig's configuration and caches is about a fifth of
// start-up's work, and QApplication's constructor spends longer than that
// waiting on the X server's replies. Begun before QApplication, the read
// fills those waits instead of following them.
namespace FontConfigWarmUp {

// Starts the read on a thread of its own; once per process.
void begin();

// Returns once a read that was begun is over. Called before the font
// database is first used, so that Qt does not read the configuration a
// second time meanwhile.
void finish();

} // namespace FontConfigWarmUp
