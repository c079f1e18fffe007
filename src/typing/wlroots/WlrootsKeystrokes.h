// Arabic keyboard — the keys type into the focused window (wlroots).
#pragma once

#include "typing/Keystrokes.h"
#include "typing/wlroots/WaylandKeymap.h"

#include <memory>

class VirtualKeyboardDevice;
class WaylandModule;

// Through a virtual keyboard of our own, with one keymap for the run; the
// focus as XWayland tells it.
class WlrootsKeystrokes final : public Keystrokes {
public:
    static std::unique_ptr<WlrootsKeystrokes> open(const WaylandModule &module,
                                                   const QString &likely, QString *why);
    ~WlrootsKeystrokes() override;

    void typeText(const QString &text) override;
    void deleteBack() override;
    WId focusedWindow() override;
    QString cannotType(const QString &text) const override;

private:
    WlrootsKeystrokes(WaylandKeymap keymap, std::unique_ptr<VirtualKeyboardDevice> keyboard);
    void strike(const std::vector<Keysym> &keysyms);

    WaylandKeymap m_keymap;
    std::unique_ptr<VirtualKeyboardDevice> m_keyboard;
};
