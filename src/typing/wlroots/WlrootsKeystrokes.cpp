// Arabic keyboard — the keys type into the focused window (wlroots).
#include "typing/wlroots/WlrootsKeystrokes.h"

#include "typing/Keysyms.h"
#include "typing/XWaylandFocus.h"
#include "typing/wlroots/WaylandModule.h"

std::unique_ptr<WlrootsKeystrokes> WlrootsKeystrokes::open(const WaylandModule &module,
                                                           const QString &likely, QString *why) {
    WaylandKeymap keymap(likely);
    std::unique_ptr<VirtualKeyboardDevice> keyboard = module.open(keymap.text(), why);
    if (!keyboard)
        return nullptr;
    return std::unique_ptr<WlrootsKeystrokes>(
        new WlrootsKeystrokes(std::move(keymap), std::move(keyboard)));
}

WlrootsKeystrokes::WlrootsKeystrokes(WaylandKeymap keymap,
                                     std::unique_ptr<VirtualKeyboardDevice> keyboard)
    : m_keymap(std::move(keymap)), m_keyboard(std::move(keyboard)) {}

WlrootsKeystrokes::~WlrootsKeystrokes() = default;

void WlrootsKeystrokes::typeText(const QString &text) {
    strike(Keysyms::forText(text));
}

void WlrootsKeystrokes::deleteBack() {
    strike({Keysyms::backSpace});
}

void WlrootsKeystrokes::strike(const std::vector<Keysym> &keysyms) {
    // Keysyms the keymap lacks are left out (cannotType tells them).
    std::vector<int> keycodes;
    for (Keysym keysym : keysyms)
        if (const std::optional<int> keycode = m_keymap.keycode(keysym))
            keycodes.push_back(*keycode);
    if (!keycodes.empty())
        m_keyboard->strike(keycodes);
}

QString WlrootsKeystrokes::cannotType(const QString &text) const {
    return m_keymap.cannotType(text);
}

WId WlrootsKeystrokes::focusedWindow() {
    return XWaylandFocus::focusedWindow();
}
