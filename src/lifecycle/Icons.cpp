// Arabic keyboard — the icons the windows show.
#include "lifecycle/Icons.h"

namespace {

// One picture per size, so the window manager takes an exact size instead of
// shrinking 48 px down to a blur.
QIcon fromSizes(const QString &name) {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace

QIcon Icons::program() {
    return fromSizes(QStringLiteral("keycaps"));
}

QIcon Icons::textWindow() {
    return fromSizes(QStringLiteral("writing-pad"));
}
