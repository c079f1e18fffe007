// Arabic keyboard — typing into other programs on KDE Plasma (KWin).
#pragma once

#include "typing/WaylandRoutePlatform.h"

// KWin's fake input, which it offers only to a program whose desktop file
// asks for it.
class KwinTypingPlatform final : public WaylandRoutePlatform {
protected:
    QString ask() const override;
    std::unique_ptr<Keystrokes> open(const QString &likely, QString *why) override;
};
