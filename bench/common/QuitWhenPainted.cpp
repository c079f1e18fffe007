// Arabic keyboard benchmarks — end a start-up run once it is on screen.
#include "common/QuitWhenPainted.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

QuitWhenPainted::QuitWhenPainted(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

bool QuitWhenPainted::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::Paint || m_quitting)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    m_painted.insert(widget->window());
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && !m_painted.contains(window))
            return false;
    m_quitting = true;
    // Later, so the paint in progress is flushed to the screen first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
}
