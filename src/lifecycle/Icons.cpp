// Arabic keyboard — the icons the windows show.
#include "lifecycle/Icons.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

namespace {

// One picture per size, so the window manager takes an exact size instead of
// shrinking 48 px down to a blur. The window system asks for every size as
// the window opens, so each is made at once, from raw pixels kept in the
// program: no decoder, no image plug-ins looked up at start-up.
QIcon fromSizes(const QString &name) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QResource pixels(QStringLiteral(":/icons/%1-%2.argb").arg(name).arg(size));
        if (pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, size * 4,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

QIcon Icons::program() {
    return fromSizes(QStringLiteral("keycaps"));
}

QIcon Icons::textWindow() {
    return fromSizes(QStringLiteral("writing-pad"));
}
