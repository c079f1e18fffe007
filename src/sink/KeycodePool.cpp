// Arabic keyboard — spare keycodes lent to the characters the layout lacks.
#include "sink/KeycodePool.h"

#include <algorithm>

KeycodePool::KeycodePool(KeyboardMap &map) : m_map(map) {
    for (int keycode = map.minKeycode(); keycode <= map.maxKeycode(); ++keycode) {
        const std::vector<Keysym> keysyms = map.keysyms(keycode);
        if (std::all_of(keysyms.begin(), keysyms.end(), [](Keysym k) { return k == noSymbol; }))
            m_slots.push_back(Slot{keycode, keysyms});
    }
}

KeycodePool::~KeycodePool() {
    restore();
}

std::optional<KeycodePool::Binding> KeycodePool::bind(Keysym keysym) {
    bool remapped = false;
    Slot *slot = find(keysym);
    if (!slot) {
        slot = reusable();
        if (!slot)
            return std::nullopt;
        // Every column alike: the key types the same with or without Shift.
        m_map.setKeysyms(slot->keycode, std::vector<Keysym>(slot->original.size(), keysym));
        slot->bound = keysym;
        remapped = true;
    }
    slot->lastUse = ++m_uses;
    return Binding{slot->keycode, remapped};
}

void KeycodePool::settle(std::uint64_t use) {
    m_settled = std::max(m_settled, std::min(use, m_uses));
}

bool KeycodePool::lends(int keycode) const {
    return std::any_of(m_slots.begin(), m_slots.end(),
                       [keycode](const Slot &slot) { return slot.keycode == keycode; });
}

void KeycodePool::restore() {
    for (const Slot &slot : m_slots) {
        if (slot.bound != noSymbol)
            m_map.setKeysyms(slot.keycode, slot.original);
    }
    m_slots.clear();
}

KeycodePool::Slot *KeycodePool::find(Keysym keysym) {
    auto it = std::find_if(m_slots.begin(), m_slots.end(),
                           [keysym](const Slot &slot) { return slot.bound == keysym; });
    return it == m_slots.end() ? nullptr : &*it;
}

KeycodePool::Slot *KeycodePool::reusable() {
    Slot *best = nullptr;
    for (Slot &slot : m_slots) {
        if (slot.lastUse > m_settled)
            continue;
        if (slot.bound == noSymbol)
            return &slot;
        if (!best || slot.lastUse < best->lastUse)
            best = &slot;
    }
    return best;
}
