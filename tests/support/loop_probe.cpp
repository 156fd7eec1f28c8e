// The probe's timer runs from its creation; restart() forgets what it measured so far.

#include "loop_probe.h"

#include <algorithm>

namespace ornak::test {

LoopProbe::LoopProbe(int periodMs) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        m_lastMs = now;
        ++m_ticks;
    });
    m_timer.start(periodMs);
    restart();
}

void LoopProbe::restart() {
    m_clock.start();
    m_lastMs = 0;
    m_longestMs = 0;
    m_ticks = 0;
}

}  // namespace ornak::test
