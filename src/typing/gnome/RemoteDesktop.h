// Arabic keyboard — the keyboard of a GNOME remote desktop session.
#pragma once

#include "typing/KeyboardMap.h"

// What the keys need of an org.gnome.Mutter.RemoteDesktop session that has
// started; tests put a fake in its place.
class RemoteDesktop {
public:
    virtual ~RemoteDesktop() = default;
    // A press or a release of the key that types the keysym in the active
    // input source. Mutter takes them in the order of the calls; it types
    // nothing, and says nothing, for a keysym the source lacks.
    virtual void notifyKeysym(Keysym keysym, bool pressed) = 0;
};
