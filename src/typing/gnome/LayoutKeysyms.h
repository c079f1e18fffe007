// Arabic keyboard — what GNOME's remote desktop types with one keyboard layout.
#pragma once

#include "typing/KeyboardMap.h"

#include <QString>

#include <map>
#include <optional>

// An XKB layout by its names, as an input source of GNOME names it.
struct XkbNames {
    QString layout;
    QString variant;
    QString options; // comma-separated
    friend bool operator==(const XkbNames &a, const XkbNames &b) {
        return a.layout == b.layout && a.variant == b.variant && a.options == b.options;
    }
    friend bool operator!=(const XkbNames &a, const XkbNames &b) { return !(a == b); }
};

// Mutter types a keysym only where the active layout has it, found as Mutter
// finds it: key by key, each key's levels in order, the first that holds
// exactly that keysym. It adds Shift for the second level and AltGr
// (ISO_Level3_Shift) for the third; beyond that it adds nothing and so would
// type another character. A character may stand in a layout under its
// Unicode keysym or its named legacy one (Arabic_beh): either will do.
class LayoutKeysyms {
public:
    // Compiled from XKB's data with xkbcommon, as Mutter compiles it.
    explicit LayoutKeysyms(const XkbNames &names);

    // Whether xkbcommon knew the layout.
    bool valid() const { return m_valid; }
    // What to send so that Mutter types the keysym's character (or BackSpace,
    // Return) exactly; none where this layout cannot.
    std::optional<Keysym> keysymFor(Keysym wanted) const;
    // The characters of `text` this layout cannot type, each once.
    QString cannotType(const QString &text) const;

private:
    bool types(Keysym keysym) const;

    // Each keysym's level where Mutter finds it first.
    std::map<Keysym, int> m_levels;
    bool m_valid = false;
};
