// Arabic keyboard — which key types a character.
#include "typing/Keysyms.h"

#include <QChar>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace Keysyms {

namespace {
constexpr Keysym tab = 0xff09;
constexpr Keysym unicodeBase = 0x1000000;

bool isLatin1(char32_t c) {
    return (c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff);
}

// The keysym of the other case of the character, or the keysym itself.
Keysym otherCase(Keysym keysym, bool upper) {
    const char32_t c = xkb_keysym_to_utf32(keysym);
    if (!c)
        return keysym;
    const char32_t other = upper ? QChar::toUpper(c) : QChar::toLower(c);
    const Keysym found = other == c ? noSymbol : xkb_utf32_to_keysym(other);
    return found == noSymbol ? keysym : found;
}

// The row as the core protocol reads it: both groups' two levels in full,
// then whatever the row lists beyond them.
std::vector<Keysym> asRead(std::vector<Keysym> row) {
    while (!row.empty() && row.back() == noSymbol)
        row.pop_back();
    if (row.size() == 1)
        row = {row[0], noSymbol, row[0], noSymbol};
    else if (row.size() == 2)
        row = {row[0], row[1], row[0], row[1]};
    else if (row.size() == 3)
        row.push_back(noSymbol);
    for (std::size_t level = 0; level + 1 < std::min<std::size_t>(row.size(), 4); level += 2) {
        Keysym &alone = row[level];
        Keysym &shifted = row[level + 1];
        if (alone == noSymbol || shifted != noSymbol)
            continue;
        const Keysym lower = otherCase(alone, false);
        const Keysym upper = otherCase(alone, true);
        if (lower != upper) {
            alone = lower;
            shifted = upper;
        } else {
            shifted = alone;
        }
    }
    return row;
}
} // namespace

std::vector<Keysym> forText(const QString &text) {
    std::vector<Keysym> keysyms;
    const std::u32string characters = text.toStdU32String();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n')
                ++i;
            keysyms.push_back(returnKey);
        } else if (c == U'\t') {
            keysyms.push_back(tab);
        } else {
            keysyms.push_back(forSpareKey(c));
        }
    }
    return keysyms;
}

QString untypable(const QString &text, const std::function<bool(Keysym)> &types) {
    QString missing;
    for (const char32_t c : text.toStdU32String()) {
        const QString character = QString::fromStdU32String(std::u32string(1, c));
        const std::vector<Keysym> keysyms = forText(character);
        if (keysyms.empty() || missing.contains(character) || types(keysyms.front()))
            continue;
        missing += character;
    }
    return missing;
}

Keysym forSpareKey(char32_t character) {
    return isLatin1(character) ? Keysym(character) : unicodeBase + character;
}

std::vector<Keysym> sameMeaning(Keysym keysym) {
    std::vector<Keysym> keysyms{keysym};
    if (keysym > unicodeBase) {
        const Keysym named = xkb_utf32_to_keysym(keysym - unicodeBase);
        if (named != noSymbol && named != keysym)
            keysyms.push_back(named);
    }
    return keysyms;
}

QString textOf(Keysym keysym) {
    char32_t c = xkb_keysym_to_utf32(keysym);
    if (c == U'\r')
        c = U'\n';
    return c ? QString::fromUcs4(&c, 1) : QString();
}

bool typeAlike(const std::vector<Keysym> &a, const std::vector<Keysym> &b) {
    return asRead(a) == asRead(b);
}

} // namespace Keysyms
