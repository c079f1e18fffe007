// Arabic keyboard — typing into other programs on wlroots compositors.
#pragma once

#include "typing/WaylandRoutePlatform.h"

// Sway and the other compositors that offer zwp_virtual_keyboard_v1.
class WlrootsTypingPlatform final : public WaylandRoutePlatform {
public:
    // Whether this process runs in a Wayland session.
    static bool inWaylandSession();

protected:
    QString ask() const override;
    std::unique_ptr<Keystrokes> open(const QString &likely, QString *why) override;
};
