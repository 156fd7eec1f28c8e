#pragma once
// How long the window could not answer a click: a short timer on the window's thread that keeps
// the longest time between two of its ticks.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace ornak::test {

class LoopProbe : public QObject {
public:
    static constexpr int kPeriodMs = 10;

    explicit LoopProbe(int periodMs = kPeriodMs);
    void restart();
    qint64 longestGapMs() const { return m_longestMs; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_longestMs = 0;
    int m_ticks = 0;
};

}  // namespace ornak::test
