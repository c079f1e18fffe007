// Arabic keyboard — the 94 character keys.
#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace KeyTable {

enum class Layer { Base, Shift };
enum class Colour { Pink, Green, Teal };

// One key as designed: place in twips within its layer's panel, and the
// caption, which is both what the key shows and what it types.
struct Key {
    int index;
    Layer layer;
    int left;
    int top;
    Colour colour;
    const char16_t *caption;
    bool rightToLeft;
    // What a screen reader says for a key whose glyph alone tells a listener
    // little (a bare mark, a sign, a lam-alef pair, the blank key); the
    // caption otherwise.
    const char16_t *spokenName = nullptr;
};

constexpr int count = 94;
constexpr int size = 375; // twips, square

const std::array<Key, count> &keys();

// Position in the window's tab order: the base layer first, then the shift
// layer after the Tab button.
constexpr int tabPosition(const Key &key) {
    if (key.index == 1)
        return 50;
    return key.layer == Layer::Base ? key.index - 1 : key.index + 2;
}

QColor rgb(Colour colour);
inline QString caption(const Key &key) {
    return QString::fromUtf16(key.caption);
}
inline QString spokenName(const Key &key) {
    return key.spokenName ? QString::fromUtf16(key.spokenName) : caption(key);
}

} // namespace KeyTable
