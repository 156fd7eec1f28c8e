#pragma once
// Small pieces for the monitor's tests: a clock that says what it is told, and lines of each
// kind as the recorder makes them.

#include "monitor/traffic_clock.h"
#include "monitor/traffic_line.h"

namespace ornak::test {

class FixedClock : public TrafficClock {
public:
    TrafficStamp stamp;
    TrafficStamp now() const override { return stamp; }
};

inline TrafficLine bytesLine(TrafficKind kind, const Bytes& bytes, const std::string& text = {}) {
    TrafficLine line;
    line.kind = kind;
    keepBytes(line, bytes);
    keepText(line, text);
    return line;
}

inline TrafficLine transferLine(TrafficKind kind, Transfer transfer, int tick = 0) {
    TrafficLine line;
    line.kind = kind;
    line.transfer = transfer;
    line.tick = tick;
    return line;
}

}  // namespace ornak::test
