// Arabic keyboard tests — the keyboard's menu, opened as the user opens it.
#pragma once

#include "keyboard/FrmKeys.h"
#include "keyboard/KeyboardMenu.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace Support {

// Right-clicks the keyboard at `point` and runs `use` on the menu while it
// is open; false when no menu opened.
inline bool withMenu(FrmKeys *keys, QPoint point, const std::function<void(KeyboardMenu *)> &use) {
    bool opened = false;
    // The menu runs until it closes: the probe runs meanwhile.
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<KeyboardMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        use(menu);
        menu->close();
    });
    probe.start(0);
    QTest::mouseClick(keys->windowHandle(), Qt::RightButton, {}, point);
    QCoreApplication::processEvents();
    return opened;
}

} // namespace Support
