// Arabic keyboard — which key of the layout in use types a character (KWin).
#include "typing/kwin/LayoutKeymap.h"

#include "typing/Keysyms.h"

#include <xkbcommon/xkbcommon.h>

namespace {
// A layout names a character by its legacy keysym (Arabic_beh) or its
// Unicode one; the keys ask in the form Keysyms gives it. Keys without a
// printable character (Return, BackSpace, Tab) keep their own keysym.
Keysym asTyped(Keysym keysym) {
    const char32_t character = xkb_keysym_to_utf32(keysym);
    return character >= 0x20 && character != 0x7f ? Keysyms::forSpareKey(character) : keysym;
}

struct KeymapDeleter {
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};

// A key's group in a layout: a key with fewer groups than the layouts wraps
// round, as xkb does by default (Return, BackSpace).
xkb_layout_index_t groupOf(xkb_keymap *keymap, xkb_keycode_t key, xkb_layout_index_t layout) {
    const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(keymap, key);
    return groups == 0 ? XKB_LAYOUT_INVALID : layout % groups;
}

// A modifier key of the layout and the modifiers it sets while held.
struct Modifier {
    int keycode = 0;
    xkb_mod_mask_t mask = 0;
};

// The layout's first key that types one of the keysyms, and what holding it
// sets, as xkbcommon works it out.
Modifier modifierKey(xkb_keymap *keymap, xkb_layout_index_t layout,
                     std::initializer_list<xkb_keysym_t> keysyms) {
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
         ++key) {
        const xkb_layout_index_t group = groupOf(keymap, key, layout);
        const xkb_keysym_t *syms = nullptr;
        if (group == XKB_LAYOUT_INVALID ||
            xkb_keymap_key_get_syms_by_level(keymap, key, group, 0, &syms) != 1)
            continue;
        for (const xkb_keysym_t wanted : keysyms) {
            if (syms[0] != wanted)
                continue;
            std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keymap),
                                                                         xkb_state_unref);
            xkb_state_update_mask(state.get(), 0, 0, 0, 0, 0, layout);
            xkb_state_update_key(state.get(), key, XKB_KEY_DOWN);
            const xkb_mod_mask_t mask =
                xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED);
            if (mask != 0)
                return {int(key), mask};
        }
    }
    return {};
}
} // namespace

std::unique_ptr<LayoutKeymap> LayoutKeymap::compile(const QByteArray &text) {
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(
            xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)),
        xkb_context_unref);
    if (!context)
        return nullptr;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_keymap_new_from_buffer(context.get(), text.constData(), size_t(text.size()),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return nullptr;
    return std::unique_ptr<LayoutKeymap>(new LayoutKeymap(keymap.get()));
}

LayoutKeymap::LayoutKeymap(xkb_keymap *keymap) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap);
    m_presses.resize(layouts);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const Modifier shift = modifierKey(keymap, layout, {XKB_KEY_Shift_L, XKB_KEY_Shift_R});
        const Modifier altGr = modifierKey(keymap, layout, {XKB_KEY_ISO_Level3_Shift});
        // The ways to hold modifiers, the fewest first.
        std::vector<std::pair<xkb_mod_mask_t, std::vector<int>>> holds{{0, {}}};
        if (shift.keycode)
            holds.push_back({shift.mask, {shift.keycode}});
        if (altGr.keycode)
            holds.push_back({altGr.mask, {altGr.keycode}});
        if (shift.keycode && altGr.keycode)
            holds.push_back({shift.mask | altGr.mask, {shift.keycode, altGr.keycode}});

        std::map<Keysym, Press> &presses = m_presses[layout];
        for (const auto &[wanted, held] : holds) {
            for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap);
                 key <= xkb_keymap_max_keycode(keymap); ++key) {
                const xkb_layout_index_t group = groupOf(keymap, key, layout);
                if (group == XKB_LAYOUT_INVALID)
                    continue;
                const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, group);
                for (xkb_level_index_t level = 0; level < levels; ++level) {
                    xkb_mod_mask_t masks[16];
                    const size_t count = xkb_keymap_key_get_mods_for_level(
                        keymap, key, group, level, masks, sizeof masks / sizeof *masks);
                    bool reached = false;
                    for (size_t i = 0; i < count; ++i)
                        reached = reached || masks[i] == wanted;
                    const xkb_keysym_t *syms = nullptr;
                    // A level of several keysyms types them all: not one character.
                    if (!reached ||
                        xkb_keymap_key_get_syms_by_level(keymap, key, group, level, &syms) != 1)
                        continue;
                    presses.emplace(asTyped(syms[0]), Press{int(key), held});
                }
            }
        }
    }
}

std::optional<LayoutKeymap::Press> LayoutKeymap::press(Keysym keysym, int layout) const {
    if (layout < 0 || layout >= layouts())
        return std::nullopt;
    const std::map<Keysym, Press> &presses = m_presses[std::size_t(layout)];
    const auto found = presses.find(asTyped(keysym));
    return found == presses.end() ? std::nullopt : std::optional(found->second);
}

QString LayoutKeymap::cannotType(const QString &text, int layout) const {
    return Keysyms::untypable(text, [&](Keysym keysym) { return bool(press(keysym, layout)); });
}
