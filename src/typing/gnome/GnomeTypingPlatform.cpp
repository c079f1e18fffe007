// Arabic keyboard — typing into other programs on GNOME.
#include "typing/gnome/GnomeTypingPlatform.h"

#include "typing/Log.h"
#include "typing/gnome/GnomeKeystrokes.h"
#include "typing/gnome/InputSources.h"
#include "typing/gnome/MutterRemoteDesktop.h"

QString GnomeTypingPlatform::ask() const {
    return MutterRemoteDesktop::offered();
}

std::unique_ptr<Keystrokes> GnomeTypingPlatform::open(const QString &, QString *why) {
    std::unique_ptr<MutterRemoteDesktop> desktop = MutterRemoteDesktop::open(why);
    if (!desktop)
        return nullptr;
    QString noSources;
    std::shared_ptr<GnomeInputSources> sources = GnomeInputSources::open(&noSources);
    if (!sources)
        qCWarning(lcTyping, "%s: the input source is taken to be \"us\"", qPrintable(noSources));
    return std::make_unique<GnomeKeystrokes>(std::move(desktop), [sources] {
        return sources ? sources->activeLayout() : XkbNames{QStringLiteral("us"), {}, {}};
    });
}
