// Arabic keyboard — typing into other programs as the compositor's input method.
#pragma once

#include "typing/WaylandRoutePlatform.h"

class InputMethodDevice;

// Where KWin started the program as its input method (the user chose it as
// Plasma's virtual keyboard). The connection is the one KWin handed over:
// made once, when first asked, and kept for the run.
class InputMethodTypingPlatform final : public WaylandRoutePlatform {
protected:
    QString ask() const override;
    std::unique_ptr<Keystrokes> open(const QString &likely, QString *why) override;

private:
    mutable std::shared_ptr<InputMethodDevice> m_method;
};
