// Arabic keyboard — the route a Wayland session offers for typing.
#pragma once

#include "typing/TypingPlatform.h"

#include <functional>

// Nothing in this session sends keys to another program's window; `why`
// tells what each route that was tried said.
class NoTyping final : public TypingPlatform {
public:
    explicit NoTyping(QString why = QString()) : m_why(std::move(why)) {}
    QString unavailable() const override;
    std::unique_ptr<Keystrokes> openKeystrokes(const QString &, QString *why) override;
    std::unique_ptr<QObject> watchPresses(std::function<void(Press)>) override { return nullptr; }
    void mendDeadRuns() override {}

private:
    QString m_why;
};

// Each way a Wayland session may let us type, made only when asked: a maker
// gives null where its route is not for this session at all.
struct WaylandRoutes {
    using Maker = std::function<std::unique_ptr<TypingPlatform>()>;
    Maker inputMethod;     // the compositor started us as its input method (KWin)
    Maker virtualKeyboard; // wlroots compositors
    Maker fakeInput;       // KWin
    Maker remoteDesktop;   // GNOME
    Maker xtest;           // our windows on XWayland: reaches XWayland programs only
    // What runs that died left lent in this session put back, without
    // choosing a route: a plain start talks to no compositor.
    std::function<void()> mendDeadRuns;
};

// The first route of a Wayland session that is there, in the order of
// WaylandRoutes; chosen when first asked, so that the program started
// without the mode connects to nothing.
class WaylandSession final : public TypingPlatform {
public:
    explicit WaylandSession(WaylandRoutes routes) : m_routes(std::move(routes)) {}
    QString unavailable() const override { return chosen().unavailable(); }
    std::unique_ptr<Keystrokes> openKeystrokes(const QString &likely, QString *why) override {
        return chosen().openKeystrokes(likely, why);
    }
    std::unique_ptr<QObject> watchPresses(std::function<void(Press)> pressed) override {
        return chosen().watchPresses(std::move(pressed));
    }
    void mendDeadRuns() override {
        if (m_routes.mendDeadRuns)
            m_routes.mendDeadRuns();
    }

private:
    TypingPlatform &chosen() const;

    WaylandRoutes m_routes;
    mutable std::unique_ptr<TypingPlatform> m_chosen;
};
