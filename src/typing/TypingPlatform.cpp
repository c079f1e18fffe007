// Arabic keyboard — what this desktop offers for typing into other programs.
#include "typing/TypingPlatform.h"

#include "typing/Keystrokes.h"
#include "typing/WaylandSession.h"
#include "typing/gnome/GnomeTypingPlatform.h"
#include "typing/kwin/InputMethodSocket.h"
#include "typing/kwin/InputMethodTypingPlatform.h"
#include "typing/kwin/KwinTypingPlatform.h"
#include "typing/wlroots/WlrootsTypingPlatform.h"
#include "typing/x11/X11TypingPlatform.h"

#include <QGuiApplication>

namespace {
bool onXcb() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}
} // namespace

std::unique_ptr<TypingPlatform> TypingPlatform::forThisSession() {
    if (WlrootsTypingPlatform::inWaylandSession())
        return std::make_unique<WaylandSession>(
            WaylandRoutes{[]() -> std::unique_ptr<TypingPlatform> {
                              return InputMethodSocket::handedOver()
                                         ? std::make_unique<InputMethodTypingPlatform>()
                                         : nullptr;
                          },
                          [] { return std::make_unique<WlrootsTypingPlatform>(); },
                          [] { return std::make_unique<KwinTypingPlatform>(); },
                          [] { return std::make_unique<GnomeTypingPlatform>(); },
                          []() -> std::unique_ptr<TypingPlatform> {
                              return onXcb() ? std::make_unique<X11TypingPlatform>() : nullptr;
                          },
                          // Only on XWayland could a dead run have lent keycodes.
                          [] {
                              if (onXcb())
                                  X11TypingPlatform().mendDeadRuns();
                          }});
    if (onXcb())
        return std::make_unique<X11TypingPlatform>();
    return std::make_unique<NoTyping>();
}
