// Arabic keyboard — one keymap that holds every character the keys type.
#include "typing/wlroots/WaylandKeymap.h"

#include "typing/Keysyms.h"

#include <xkbcommon/xkbcommon.h>

namespace {
QByteArray keysymName(Keysym keysym) {
    char name[64];
    if (xkb_keysym_get_name(keysym, name, sizeof name) < 0)
        return QByteArray();
    return QByteArray(name);
}
} // namespace

WaylandKeymap::WaylandKeymap(const QString &text) {
    std::vector<Keysym> keysyms{Keysyms::backSpace, Keysyms::returnKey};
    const std::vector<Keysym> typed = Keysyms::forText(text);
    keysyms.insert(keysyms.end(), typed.begin(), typed.end());
    QByteArray codes, symbols;
    int next = firstKeycode;
    for (Keysym keysym : keysyms) {
        if (next > lastKeycode)
            break;
        if (m_keycodes.count(keysym))
            continue;
        const QByteArray name = keysymName(keysym);
        if (name.isEmpty())
            continue;
        m_keycodes[keysym] = next;
        codes += "    <K" + QByteArray::number(next) + "> = " + QByteArray::number(next) + ";\n";
        symbols += "    key <K" + QByteArray::number(next) + "> { [ " + name + " ] };\n";
        ++next;
    }
    // Types and compatibility come from the compositor's own data: it reads
    // this once and hands the programs its full text.
    m_text = "xkb_keymap {\n"
             "  xkb_keycodes \"arabic-keyboard\" {\n"
             "    minimum = 8;\n"
             "    maximum = 255;\n" +
             codes +
             "  };\n"
             "  xkb_types \"arabic-keyboard\" { include \"complete\" };\n"
             "  xkb_compatibility \"arabic-keyboard\" { include \"complete\" };\n"
             "  xkb_symbols \"arabic-keyboard\" {\n" +
             symbols + "  };\n};\n";
}

std::optional<int> WaylandKeymap::keycode(Keysym keysym) const {
    const auto found = m_keycodes.find(keysym);
    return found == m_keycodes.end() ? std::nullopt : std::optional(found->second);
}

QString WaylandKeymap::cannotType(const QString &text) const {
    return Keysyms::untypable(text, [this](Keysym keysym) { return bool(keycode(keysym)); });
}
