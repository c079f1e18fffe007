// Arabic keyboard — the route a Wayland session offers for typing.
#include "typing/WaylandSession.h"

#include "typing/Keystrokes.h"
#include "typing/Log.h"

#include <QGuiApplication>
#include <QStringList>

QString NoTyping::unavailable() const {
    const QString session =
        QStringLiteral("typing into the focused window needs X11 or a Wayland compositor that "
                       "offers a virtual keyboard, fake input or GNOME's remote desktop, and this "
                       "session runs on %1")
            .arg(QGuiApplication::platformName());
    return m_why.isEmpty() ? session : session + QStringLiteral(": ") + m_why;
}

std::unique_ptr<Keystrokes> NoTyping::openKeystrokes(const QString &, QString *why) {
    *why = unavailable();
    return nullptr;
}

TypingPlatform &WaylandSession::chosen() const {
    if (m_chosen)
        return *m_chosen;
    QStringList refusals;
    for (const WaylandRoutes::Maker *route :
         {&m_routes.inputMethod, &m_routes.virtualKeyboard, &m_routes.fakeInput,
          &m_routes.remoteDesktop, &m_routes.xtest}) {
        std::unique_ptr<TypingPlatform> platform = *route ? (*route)() : nullptr;
        if (!platform)
            continue;
        const QString refusal = platform->unavailable();
        if (refusal.isEmpty()) {
            if (route == &m_routes.xtest)
                qCWarning(lcTyping).noquote()
                    << QStringLiteral("the keys type only into programs on XWayland: %1")
                           .arg(refusals.join(QStringLiteral("; ")));
            m_chosen = std::move(platform);
            return *m_chosen;
        }
        refusals << refusal;
    }
    m_chosen = std::make_unique<NoTyping>(refusals.join(QStringLiteral("; ")));
    return *m_chosen;
}
