// Arabic keyboard — typing into other programs on wlroots compositors.
#include "typing/wlroots/WlrootsTypingPlatform.h"

#include "typing/wlroots/WaylandModule.h"
#include "typing/wlroots/WlrootsKeystrokes.h"

#include <QtGlobal>

QString WlrootsTypingPlatform::ask() const {
    return WaylandModule::instance().offered();
}

std::unique_ptr<Keystrokes> WlrootsTypingPlatform::open(const QString &likely, QString *why) {
    return WlrootsKeystrokes::open(WaylandModule::instance(), likely, why);
}

bool WlrootsTypingPlatform::inWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}
