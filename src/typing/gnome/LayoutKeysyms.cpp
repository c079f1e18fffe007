// Arabic keyboard — what GNOME's remote desktop types with one keyboard layout.
#include "typing/gnome/LayoutKeysyms.h"

#include "typing/Keysyms.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {
constexpr Keysym level3Shift = 0xfe03; // ISO_Level3_Shift
} // namespace

LayoutKeysyms::LayoutKeysyms(const XkbNames &names) {
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
    if (!context)
        return;
    // A layout it does not know is told once, by the caller.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const QByteArray layout = names.layout.toUtf8(), variant = names.variant.toUtf8(),
                     options = names.options.toUtf8();
    const xkb_rule_names rules{"evdev", "pc105", layout.constData(), variant.constData(),
                               options.constData()};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    if (!keymap)
        return;
    m_valid = true;
    // In Mutter's order, which stops short of the highest keycode.
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap.get());
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap.get()); key < last; ++key) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap.get(), key, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t *syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), key, 0, level, &syms);
            for (int i = 0; i < count; ++i)
                m_levels.emplace(Keysym(syms[i]), int(level));
        }
    }
}

bool LayoutKeysyms::types(Keysym keysym) const {
    const auto found = m_levels.find(keysym);
    if (found == m_levels.end())
        return false;
    // The modifier Mutter adds must itself be on a key's first level.
    const auto alone = [this](Keysym modifier) {
        const auto at = m_levels.find(modifier);
        return at != m_levels.end() && at->second == 0;
    };
    switch (found->second) {
    case 0:
        return true;
    case 1:
        return alone(Keysyms::shiftLeft);
    case 2:
        return alone(level3Shift);
    default:
        return false;
    }
}

std::optional<Keysym> LayoutKeysyms::keysymFor(Keysym wanted) const {
    for (const Keysym keysym : Keysyms::sameMeaning(wanted))
        if (types(keysym))
            return keysym;
    return std::nullopt;
}

QString LayoutKeysyms::cannotType(const QString &text) const {
    return Keysyms::untypable(text, [this](Keysym keysym) { return bool(keysymFor(keysym)); });
}
