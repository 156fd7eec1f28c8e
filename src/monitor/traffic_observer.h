#pragma once
// Turns what the link tells its observers into traffic lines, stamped by a clock: the one place
// that knows which event makes which line. Those that keep or print the lines (the monitor's
// recorder, the traffic log) say where a line goes and what happens once it is filled.

#include "link/link_observer.h"
#include "monitor/traffic_clock.h"
#include "monitor/traffic_line.h"

namespace ornak {

class TrafficObserver : public LinkObserver {
public:
    explicit TrafficObserver(const TrafficClock& clock) : m_clock(clock) {}

    void frameSent(const Bytes& frame) override;
    void bytesReceived(const Bytes& run, const std::string& currentAddress) override;
    void transferStarted(Transfer transfer) override;
    void transferAbandoned(Transfer transfer) override;
    void transferCompleted(Transfer transfer) override;
    void transferTimedOut(Transfer transfer, int tick) override;
    void commandFailed(const std::string& reason) override;

protected:
    // The line to fill for the next event, or null to let the event pass unrecorded.
    virtual TrafficLine* nextLine() = 0;
    // The line is filled.
    virtual void lineFilled(const TrafficLine& /*line*/) {}

private:
    // The next line stamped now with its kind, or null.
    TrafficLine* begin(TrafficKind kind);
    void transferEvent(TrafficKind kind, Transfer transfer, int tick = 0);

    const TrafficClock& m_clock;
};

}  // namespace ornak
