// Arabic keyboard — typing into other programs on GNOME.
#pragma once

#include "typing/TypingPlatform.h"

#include <optional>

// GNOME (Mutter), which offers no Wayland protocol for it but its remote
// desktop on the session bus. Asks the bus only when first asked itself.
class GnomeTypingPlatform final : public TypingPlatform {
public:
    QString unavailable() const override;
    std::unique_ptr<Keystrokes> openKeystrokes(const QString &likely, QString *why) override;
    // Wayland shows no program another's presses.
    std::unique_ptr<QObject> watchPresses(std::function<void(Press)>) override { return nullptr; }
    // A remote desktop session lends nothing of the desktop's: nothing to mend.
    void mendDeadRuns() override {}

private:
    mutable std::optional<QString> m_unavailable;
};
