// Arabic keyboard — typing into other programs on KDE Plasma (KWin).
#include "typing/kwin/KwinTypingPlatform.h"

#include "typing/kwin/KwinKeystrokes.h"
#include "typing/wlroots/WaylandModule.h"

QString KwinTypingPlatform::ask() const {
    return WaylandModule::instance().fakeInputOffered();
}

std::unique_ptr<Keystrokes> KwinTypingPlatform::open(const QString &, QString *why) {
    // The layouts are the user's: nothing to prepare for what the keys type.
    return KwinKeystrokes::open(WaylandModule::instance(), why);
}
