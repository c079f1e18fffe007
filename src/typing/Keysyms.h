// Arabic keyboard — which key types a character.
#pragma once

#include "typing/KeyboardMap.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace Keysyms {

constexpr Keysym returnKey = 0xff0d;
constexpr Keysym backSpace = 0xff08;
constexpr Keysym shiftLeft = 0xffe1;

// The keysyms that type `text`: a line break (CR LF, or a lone CR or LF) is
// one Return, a tab is Tab, every other character its own keysym.
std::vector<Keysym> forText(const QString &text);

// The characters of `text` whose keysym (as forText gives it) `types`
// refuses, each once, in the order they come.
QString untypable(const QString &text, const std::function<bool(Keysym)> &types);

// The keysym a spare keycode is bound to for the character: the Latin-1 one
// where it exists, else the Unicode keysym (0x1000000 + code point).
Keysym forSpareKey(char32_t character);

// The keysyms that mean the same as this one in a layout: a Unicode keysym
// and the named legacy one of its character (Arabic_beh) alike.
std::vector<Keysym> sameMeaning(Keysym keysym);

// The character a keysym types, empty for one that types none; Return is a
// line break.
QString textOf(Keysym keysym);

// Whether two rows of the map (a keycode's keysyms) type the same, read as
// the core protocol reads a row: "K" as "K NoSymbol K NoSymbol", "K1 K2" as
// "K1 K2 K1 K2", a level without Shift alone as both levels (or as lower and
// upper case). The server hands a row back in that longer form.
bool typeAlike(const std::vector<Keysym> &a, const std::vector<Keysym> &b);

// A key of the layout in use that types the keysym: in the group's first
// column alone, or in its second with Shift held.
struct Stroke {
    int keycode;
    bool shift;
    friend bool operator==(const Stroke &a, const Stroke &b) {
        return a.keycode == b.keycode && a.shift == b.shift;
    }
};

} // namespace Keysyms
