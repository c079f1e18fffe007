// Arabic keyboard — the time a dwell is measured by.
#include "dwell/DwellClock.h"

SteadyClock::SteadyClock(QObject *parent) : DwellClock(parent) {
    m_elapsed.start();
    m_ticks.setInterval(tickMs);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &DwellClock::ticked);
}

void SteadyClock::setTicking(bool on) {
    if (on && !m_ticks.isActive())
        m_ticks.start();
    else if (!on)
        m_ticks.stop();
}
