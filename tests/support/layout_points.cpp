// Arabic keyboard tests — the click point of every control in layout.tsv,
// for the end-to-end scripts, so that they never work out a place themselves.
#include "support/Layout.h"

#include <cstdio>

int main() {
    // name, layer, x, y (pixels in the keyboard's client area), what a click
    // types as UTF-8 in hex.
    for (const QList<KeyCap> *caps : {&keyCaps(), &buttonCaps()}) {
        for (const KeyCap &cap : *caps) {
            const char *layer = cap.index == 0 ? "both" : cap.shift ? "shift" : "base";
            const QPoint at = clickPoint(cap);
            std::printf("%s\t%s\t%d\t%d\t%s\n", qPrintable(cap.name), layer, at.x(), at.y(),
                        cap.text.toUtf8().toHex().constData());
        }
    }
    return 0;
}
