// Arabic keyboard — pressing a button by resting the pointer on it.
#include "dwell/DwellTimer.h"

#include "dwell/DwellClock.h"
#include "dwell/DwellProgress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

DwellTimer::DwellTimer(DwellClock *clock, QObject *parent) : QObject(parent), m_clock(clock) {
    m_clock->setParent(this);
    connect(m_clock, &DwellClock::ticked, this, &DwellTimer::tick);
}

void DwellTimer::setDwellMs(int ms) {
    ms = std::max(ms, 0);
    if (ms == m_dwellMs)
        return;
    const bool wasOn = m_dwellMs > 0;
    m_dwellMs = ms;
    // Pointer movement over a button reaches only the application's filters
    // unless the button tracks the mouse, which would change how it looks.
    if (ms > 0 && !wasOn)
        qApp->installEventFilter(this);
    else if (ms == 0 && wasOn) {
        qApp->removeEventFilter(this);
        reset();
    }
}

void DwellTimer::watch(QAbstractButton *button) {
    watch(button, [button] {
        if (button->focusPolicy() & Qt::ClickFocus)
            button->setFocus(Qt::MouseFocusReason);
        button->click();
    });
}

void DwellTimer::watch(QWidget *widget, std::function<void()> press) {
    m_presses.insert(widget, std::move(press));
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { m_presses.remove(gone); });
}

bool DwellTimer::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_presses.contains(watched)) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A held button is a drag or a click on its way, not a rest.
            if (mouse->buttons() != Qt::NoButton)
                finish();
            else
                moved(static_cast<QWidget *>(watched), mouse->globalPosition().toPoint());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The user clicked after all: the dwell must not press a second time.
        if (watched == m_target && !m_spent)
            finish();
        break;
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        if (watched == m_target)
            reset();
        break;
    default:
        break;
    }
    return false;
}

void DwellTimer::moved(QWidget *widget, const QPoint &global) {
    // Only movement starts a dwell: a window that opens under a still pointer
    // presses nothing.
    if (widget != m_target)
        begin(widget, global);
    else if (!m_spent &&
             QPoint::dotProduct(global - m_anchor, global - m_anchor) > tremorRadius * tremorRadius)
        begin(widget, global);
}

void DwellTimer::begin(QWidget *widget, const QPoint &global) {
    reset();
    m_target = widget;
    m_anchor = global;
    m_since = m_clock->now();
    if (!widget->isEnabled()) {
        m_spent = true;
        return;
    }
    m_progress = new DwellProgress(widget);
    m_progress->show();
    m_clock->setTicking(true);
}

void DwellTimer::tick() {
    if (!resting()) {
        m_clock->setTicking(false);
        return;
    }
    const qint64 elapsed = m_clock->now() - m_since;
    if (elapsed < m_dwellMs) {
        m_progress->setValue(qreal(elapsed) / m_dwellMs);
        return;
    }
    const std::function<void()> press = m_presses.value(m_target);
    finish();
    // Last: the press may close the window, and this timer with it.
    if (press)
        press();
}

void DwellTimer::finish() {
    m_spent = true;
    m_clock->setTicking(false);
    delete m_progress;
}

void DwellTimer::reset() {
    finish();
    m_target = nullptr;
    m_spent = false;
}
