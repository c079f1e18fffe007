// Arabic keyboard — typing into other programs on GNOME.
#pragma once

#include "typing/WaylandRoutePlatform.h"

// GNOME (Mutter), which offers no Wayland protocol for it but its remote
// desktop on the session bus.
class GnomeTypingPlatform final : public WaylandRoutePlatform {
protected:
    QString ask() const override;
    std::unique_ptr<Keystrokes> open(const QString &likely, QString *why) override;
};
