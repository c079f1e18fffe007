// Arabic keyboard — a window that does not stay minimised.
#include "lifecycle/NoMinimise.h"

#include <QEvent>
#include <QWidget>

void NoMinimise::install(QWidget *window) {
    window->installEventFilter(new NoMinimise(window));
}

bool NoMinimise::eventFilter(QObject *watched, QEvent *event) {
    auto *window = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::WindowStateChange && window->isMinimized()) {
        // Queued: the window manager's change is still being delivered.
        QMetaObject::invokeMethod(
            window,
            [window] { window->setWindowState(window->windowState() & ~Qt::WindowMinimized); },
            Qt::QueuedConnection);
    }
    return false;
}
