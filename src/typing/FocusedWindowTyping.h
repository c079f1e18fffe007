// Arabic keyboard — the keys type into whichever window has the focus.
#pragma once

#include "typing/TypingPlatform.h"

#include <qwindowdefs.h>

#include <functional>
#include <memory>

class Keystrokes;
class OtherWindowContext;
class RoutingContext;

// Turns the mode on and off at run time. On, the routing context sends the
// keys to another program's focused window, and leaves our own text window
// its exact contract while that has the focus; off, the keys write into our
// text box alone.
class FocusedWindowTyping {
public:
    // `ownWindow`: our text window while it is shown, else 0. It has the
    // focus when the window system says so: the toolkit learns of a change
    // of focus late, and misses one while a menu of ours is open.
    // `likely`: what the keys type, so that typing it needs no map change.
    FocusedWindowTyping(TypingPlatform &platform, RoutingContext &routing,
                        std::function<WId()> ownWindow, QString likely);
    ~FocusedWindowTyping();

    // False, with the reason in `why`, where that cannot be had: the keys
    // then keep writing into our text box.
    bool setOn(bool on, QString *why);
    bool isOn() const { return bool(m_keys); }
    // Whether the window system gives this window the keyboard focus now;
    // false while the mode is off.
    bool hasFocus(WId window) const;
    // Of what the keys type, the characters this route cannot type, each
    // once; empty while the mode is off.
    QString cannotType() const;
    // What the user can do about them.
    QString remedy() const;

    // The pointer left the keyboard window: where the user's presses go
    // unseen, it may be on its way to click into that program.
    void pointerLeft();

    // Where to show, in the keyboard's own window, that some characters
    // could not be typed: the notice comes worded for the user.
    void onUntypable(std::function<void(const QString &notice)> show) {
        m_untypable = std::move(show);
    }
    // The notice for these characters, in Arabic: which ones, briefly, after
    // what the user can do about them (the route's remedy), if anything.
    static QString untypableNotice(const QString &characters, const QString &remedy = QString());

private:
    void pressedSomewhere(TypingPlatform::Press press);

    TypingPlatform &m_platform;
    RoutingContext &m_routing;
    std::function<WId()> m_ownWindow;
    QString m_likely;
    std::unique_ptr<Keystrokes> m_keys;
    std::unique_ptr<OtherWindowContext> m_other;
    std::unique_ptr<QObject> m_presses;
    std::function<void(const QString &)> m_untypable;
};
