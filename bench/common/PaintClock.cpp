// Arabic keyboard benchmarks — how long until a widget shows a change.
#include "common/PaintClock.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QWindow>

#include <utility>

bool BenchApplication::notify(QObject *receiver, QEvent *event) {
    const bool isWatchedPaint =
        m_watched && event->type() == QEvent::Paint && receiver->isWidgetType() &&
        (receiver == m_watched || m_watched->isAncestorOf(static_cast<QWidget *>(receiver)));
    ++m_depth;
    const bool result = QApplication::notify(receiver, event);
    --m_depth;
    m_sawPaint = m_sawPaint || isWatchedPaint;
    // The outermost dispatch returns only after the backing store is flushed.
    if (m_depth == 0 && m_sawPaint && m_paintedAt < 0) {
        m_paintedAt = m_clock.nsecsElapsed();
        if (m_whenPainted)
            std::exchange(m_whenPainted, {})();
    }
    return result;
}

qint64 BenchApplication::timeUntilPainted(QWidget *painted, const std::function<void()> &action,
                                          const std::function<void()> &whenPainted) {
    m_watched = painted;
    m_whenPainted = whenPainted;
    m_sawPaint = false;
    m_paintedAt = -1;
    m_clock.start();
    action();
    while (m_paintedAt < 0 && m_clock.elapsed() < 5000)
        processEvents(QEventLoop::AllEvents);
    m_watched = nullptr;
    m_whenPainted = {};
    return m_paintedAt;
}

void BenchApplication::click(QWidget *widget) {
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    sendEvent(widget, &press);
    sendEvent(widget, &release);
}

void BenchApplication::settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        processEvents(QEventLoop::AllEvents, 10);
}

void BenchApplication::waitShown() {
    QElapsedTimer clock;
    clock.start();
    auto allExposed = [] {
        for (QWidget *w : topLevelWidgets())
            if (w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed()))
                return false;
        return true;
    };
    while (!allExposed() && clock.elapsed() < 5000)
        processEvents(QEventLoop::AllEvents, 10);
    settle(300);
}

QWidget *paintSurface(QWidget *textEdit) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(textEdit))
        return area->viewport();
    return textEdit;
}
