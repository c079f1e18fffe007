// Arabic keyboard — what this desktop offers for typing into other programs.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Keystrokes;

// One of these per kind of session (X11; on Wayland, wlroots compositors,
// KWin and GNOME), and a fake one in tests.
class TypingPlatform {
public:
    enum class Press { Button, Key };

    virtual ~TypingPlatform() = default;

    // Why the keys cannot type into other windows in this session, or empty.
    virtual QString unavailable() const = 0;
    // Keystrokes to the focused window; null, with the reason in `why`.
    // `likely`: what the keys type, so that typing it needs no later change.
    virtual std::unique_ptr<Keystrokes> openKeystrokes(const QString &likely, QString *why) = 0;
    // Tells of the user's own presses in any window, which may move a caret
    // there behind our back, while the keystrokes opened last live; null
    // where they cannot be seen.
    virtual std::unique_ptr<QObject> watchPresses(std::function<void(Press)> pressed) = 0;
    // Puts back what runs of the keyboard that ended without a chance to
    // (killed, crashed) left lent to characters in this session; every
    // start calls it, whatever is chosen.
    virtual void mendDeadRuns() = 0;

    // The platform of the session the application runs in.
    static std::unique_ptr<TypingPlatform> forThisSession();
};
