#pragma once
// When traffic happened: the time since the editor started, for gaps and pauses, and the wall
// clock, for matching a session with other records. Tests put a clock of their own in its place.

#include <chrono>

#include "monitor/traffic_line.h"

namespace ornak {

class TrafficClock {
public:
    virtual ~TrafficClock() = default;
    virtual TrafficStamp now() const = 0;
};

// The steady clock from its construction, and the system clock.
class SystemTrafficClock : public TrafficClock {
public:
    TrafficStamp now() const override;

    // The one clock of the editor, started at its first use, so that the monitor and the log
    // count from the same moment.
    static const SystemTrafficClock& editorClock();

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace ornak
