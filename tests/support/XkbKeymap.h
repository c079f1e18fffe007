// Arabic keyboard tests — every character the keys type, and keymaps
// compiled with xkbcommon as a compositor or a program compiles them.
#pragma once

#include "keyboard/KeyTable.h"
#include "settings/DigitSystem.h"
#include "typing/KeyboardMap.h"

#include <QByteArray>
#include <QString>

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <memory>
#include <vector>

// What the keys of both layers type, the digits of each system, and Space.
inline QString everyCaption() {
    QString text;
    for (const KeyTable::Key &key : KeyTable::keys())
        text += KeyTable::caption(key);
    for (const DigitSystem system : {DigitSystem::ArabicIndic, DigitSystem::Persian})
        text += mapDigits(system, QStringLiteral("0123456789"));
    return text + QLatin1Char(' ');
}

// A keymap as xkbcommon compiles it, and keyboard states on it to press keys
// in. Header only: the tests that use it link xkbcommon themselves.
class XkbKeymap {
public:
    using State = std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>;

    // From a keymap's text, as a compositor hands it over.
    static XkbKeymap fromText(const QByteArray &text) {
        XkbKeymap compiled;
        compiled.m_keymap.reset(
            xkb_keymap_new_from_string(compiled.m_context.get(), text.constData(),
                                       XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
        return compiled;
    }
    // From XKB's data: layouts (commas between) and options, as KWin makes
    // its keymap from the user's layouts.
    static XkbKeymap fromNames(const char *layouts, const char *options = nullptr) {
        XkbKeymap compiled;
        const xkb_rule_names names{nullptr, nullptr, layouts, nullptr, options};
        compiled.m_keymap.reset(xkb_keymap_new_from_names(compiled.m_context.get(), &names,
                                                          XKB_KEYMAP_COMPILE_NO_FLAGS));
        return compiled;
    }

    bool valid() const { return bool(m_keymap); }
    xkb_keymap *keymap() const { return m_keymap.get(); }
    // Its text, as a compositor would hand it to every program.
    QByteArray text() const {
        char *string = xkb_keymap_get_as_string(m_keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
        const QByteArray text(string);
        std::free(string);
        return text;
    }
    // Nothing held, in that layout.
    State state(int layout = 0) const {
        State state(xkb_state_new(m_keymap.get()), xkb_state_unref);
        xkb_state_update_mask(state.get(), 0, 0, 0, 0, 0, xkb_layout_index_t(layout));
        return state;
    }
    static QString typed(xkb_state *state, int keycode) {
        char utf8[16];
        xkb_state_key_get_utf8(state, xkb_keycode_t(keycode), utf8, sizeof utf8);
        return QString::fromUtf8(utf8);
    }
    // What the key types in that layout while the keys `held` are down.
    QString typed(int keycode, int layout = 0, const std::vector<int> &held = {}) const {
        const State pressed = state(layout);
        for (const int modifier : held)
            xkb_state_update_key(pressed.get(), xkb_keycode_t(modifier), XKB_KEY_DOWN);
        return typed(pressed.get(), keycode);
    }
    Keysym keysym(int keycode, int layout = 0) const {
        return xkb_state_key_get_one_sym(state(layout).get(), xkb_keycode_t(keycode));
    }

private:
    XkbKeymap() = default;

    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> m_context{
        xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> m_keymap{nullptr, xkb_keymap_unref};
};
