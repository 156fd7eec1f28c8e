// Each event of the link becomes one line: the bytes of frames and runs are copied, nothing is
// decoded or formatted here.

#include "monitor/traffic_observer.h"

namespace ornak {

// The clock is read only once nextLine() has supplied a line, so an event let pass costs no
// reading. Callers fill in the rest and then call lineFilled(), which must come last because it
// may already use the finished line.
TrafficLine* TrafficObserver::begin(TrafficKind kind) {
    TrafficLine* line = nextLine();
    if (line) {
        line->at = m_clock.now();
        line->kind = kind;
    }
    return line;
}

void TrafficObserver::frameSent(const Bytes& frame) {
    if (TrafficLine* line = begin(TrafficKind::Sent)) {
        keepBytes(*line, frame);
        lineFilled(*line);
    }
}

// The address is stored with the run because the meaning is worked out later, when the current
// address may have changed.
void TrafficObserver::bytesReceived(const Bytes& run, const std::string& currentAddress) {
    if (TrafficLine* line = begin(TrafficKind::Received)) {
        keepBytes(*line, run);
        keepText(*line, currentAddress);
        lineFilled(*line);
    }
}

// Only a timeout passes a tick; the other transfer events store the default 0.
void TrafficObserver::transferEvent(TrafficKind kind, Transfer transfer, int tick) {
    if (TrafficLine* line = begin(kind)) {
        line->transfer = transfer;
        line->tick = tick;
        lineFilled(*line);
    }
}

void TrafficObserver::transferStarted(Transfer transfer) {
    transferEvent(TrafficKind::Started, transfer);
}

void TrafficObserver::transferAbandoned(Transfer transfer) {
    transferEvent(TrafficKind::Abandoned, transfer);
}

void TrafficObserver::transferCompleted(Transfer transfer) {
    transferEvent(TrafficKind::Completed, transfer);
}

void TrafficObserver::transferTimedOut(Transfer transfer, int tick) {
    transferEvent(TrafficKind::TimedOut, transfer, tick);
}

// No transfer is given here, so line.transfer keeps whatever nextLine() left in it and means
// nothing for this kind.
void TrafficObserver::commandFailed(const std::string& reason) {
    if (TrafficLine* line = begin(TrafficKind::Failed)) {
        keepText(*line, reason);
        lineFilled(*line);
    }
}

}  // namespace ornak
