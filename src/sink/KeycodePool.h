// Arabic keyboard — spare keycodes lent to the characters the layout lacks.
#pragma once

#include "sink/KeyboardMap.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Takes the keycodes that type nothing, binds each to one keysym at a time
// and gives the map back as it found it. A binding stays while its keycode is
// not needed, so a character typed again costs no new map.
//
// A client translates a key event with the map it holds when it handles the
// event, not the one in force when the event was sent. So a keycode is bound
// anew only once every key event sent with its old binding is known to have
// been handled: the owner reports that through settle().
class KeycodePool {
public:
    explicit KeycodePool(KeyboardMap &map);
    ~KeycodePool();
    KeycodePool(const KeycodePool &) = delete;
    KeycodePool &operator=(const KeycodePool &) = delete;

    struct Binding {
        int keycode;
        bool remapped; // the map changed for it
    };
    // The keycode to send for the keysym, counted as one more use: the one
    // bound to it already, else a free one, else the least recently used
    // settled one. None while every keycode is bound and in flight.
    std::optional<Binding> bind(Keysym keysym);

    // Uses are numbered 1, 2, ... in the order bind() handed them out.
    std::uint64_t lastUse() const { return m_uses; }
    // Every key event up to this use has been handled by its client.
    void settle(std::uint64_t use);
    bool settled() const { return m_settled == m_uses; }

    int size() const { return int(m_slots.size()); }
    bool lends(int keycode) const;
    // Puts every lent keycode back as it was; the pool is empty afterwards.
    void restore();

private:
    struct Slot {
        int keycode;
        std::vector<Keysym> original;
        Keysym bound = noSymbol;
        std::uint64_t lastUse = 0;
    };
    Slot *find(Keysym keysym);
    Slot *reusable();

    KeyboardMap &m_map;
    std::vector<Slot> m_slots;
    std::uint64_t m_uses = 0;
    std::uint64_t m_settled = 0;
};
