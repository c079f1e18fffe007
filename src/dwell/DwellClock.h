// Arabic keyboard — the time a dwell is measured by.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A monotonic time and a tick to look at it by. Tests put in a clock they
// move by hand.
class DwellClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Milliseconds since a fixed moment; never goes back.
    virtual qint64 now() const = 0;

    // Ticks come only while asked for, so an idle keyboard wakes no one.
    virtual void setTicking(bool on) = 0;

signals:
    void ticked();
};

// The machine's steady clock, ticking often enough for a smooth progress.
class SteadyClock final : public DwellClock {
    Q_OBJECT

public:
    static constexpr int tickMs = 20;

    explicit SteadyClock(QObject *parent = nullptr);

    qint64 now() const override { return m_elapsed.elapsed(); }
    void setTicking(bool on) override;

private:
    QElapsedTimer m_elapsed;
    QTimer m_ticks;
};
