// Stamps from the standard clocks: two clock readings, no formatting.

#include "monitor/traffic_clock.h"

namespace ornak {

TrafficStamp SystemTrafficClock::now() const {
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    TrafficStamp stamp;
    stamp.sinceStartMs =
        duration_cast<milliseconds>(std::chrono::steady_clock::now() - m_start).count();
    stamp.clockMs =
        duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return stamp;
}

const SystemTrafficClock& SystemTrafficClock::editorClock() {
    static const SystemTrafficClock clock;
    return clock;
}

}  // namespace ornak
