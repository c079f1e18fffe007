// Arabic keyboard — what the routes of a Wayland session share.
#pragma once

#include "typing/TypingPlatform.h"

#include <optional>

// A route asks whether it may type only when first asked itself (started
// without the mode, the program connects to nothing) and keeps the answer,
// which opening the keystrokes brings up to date. Wayland shows no program
// another's presses, and no route lends anything of the desktop's: there
// is nothing to mend after a dead run.
class WaylandRoutePlatform : public TypingPlatform {
public:
    QString unavailable() const final;
    std::unique_ptr<Keystrokes> openKeystrokes(const QString &likely, QString *why) final;
    std::unique_ptr<QObject> watchPresses(std::function<void(Press)>) final { return nullptr; }
    void mendDeadRuns() final {}

protected:
    // Whether this route can type here: empty, else why not.
    virtual QString ask() const = 0;
    // Keystrokes to the focused window; null, with the reason in `why`.
    virtual std::unique_ptr<Keystrokes> open(const QString &likely, QString *why) = 0;

private:
    mutable std::optional<QString> m_unavailable;
};
