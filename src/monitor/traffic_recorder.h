#pragma once
// The line monitor's observer of the link: keeps every line in a bounded traffic log, from the
// editor's start, whether the monitor window is open or not.

#include "monitor/traffic_log.h"
#include "monitor/traffic_observer.h"

namespace ornak {

class TrafficRecorder : public TrafficObserver {
public:
    TrafficRecorder(TrafficLog& log, const TrafficClock& clock)
        : TrafficObserver(clock), m_log(log) {}

protected:
    TrafficLine* nextLine() override { return &m_log.push(); }

private:
    TrafficLog& m_log;
};

}  // namespace ornak
