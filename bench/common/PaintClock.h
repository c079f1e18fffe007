// Arabic keyboard benchmarks — how long until a widget shows a change.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <functional>

// An application that sees every event it delivers, so it can stamp the end
// of the dispatch in which a watched widget painted: that includes the
// layout, the paint and the flush of the window's backing store.
class BenchApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs `action`, then the event loop until `painted` (or a widget inside
    // it) has painted.
    // Returns the nanoseconds from the start of `action`, or -1 when no paint
    // came within five seconds. `whenPainted` runs as the time is taken.
    qint64 timeUntilPainted(QWidget *painted, const std::function<void()> &action,
                            const std::function<void()> &whenPainted = {});

    // A press and a release in the middle of the widget, as the mouse gives.
    static void click(QWidget *widget);

    // Shows nothing new; lets pending layout and paints finish.
    static void settle(int ms = 150);

    // Waits until every visible top-level widget is exposed and has painted.
    static void waitShown();

private:
    QPointer<QWidget> m_watched;
    QElapsedTimer m_clock;
    std::function<void()> m_whenPainted;
    qint64 m_paintedAt = -1;
    bool m_sawPaint = false;
    int m_depth = 0;
};

// The widget that shows the text of a text edit: its viewport.
QWidget *paintSurface(QWidget *textEdit);
