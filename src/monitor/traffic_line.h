#pragma once
// One line of the link's traffic as the line monitor and the traffic log keep it: when it
// happened, what it is (a frame sent, a run received, an event of a transfer) and its bytes or
// details. Its meaning is worked out only when someone reads it (traffic_text.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "link/link_observer.h"
#include "protocol/bytes.h"

namespace ornak {

enum class TrafficKind { Sent, Received, Started, Abandoned, Completed, TimedOut, Failed };

struct TrafficStamp {
    std::int64_t sinceStartMs = 0;  // since the editor started
    std::int64_t clockMs = 0;       // the wall clock, since 1970-01-01 UTC
};

struct TrafficLine {
    // A run is kept up to this many bytes (more than a second of the 9600-baud line); its
    // length counts them all.
    static constexpr std::size_t kKeptBytes = 1024;
    static constexpr std::size_t kKeptText = 256;

    std::uint64_t sequence = 0;
    TrafficStamp at;
    TrafficKind kind = TrafficKind::Sent;
    Transfer transfer = Transfer::Read;  // the transfer's events
    int tick = 0;                        // TimedOut: the failing tick
    std::size_t length = 0;              // Sent, Received: every byte, also those not kept
    Bytes bytes;                         // Sent, Received: the first kKeptBytes
    std::string text;                    // Received: the current address text; Failed: the reason
};

// Stores bytes and text into a line within its limits, reusing the line's buffers.
void keepBytes(TrafficLine& line, const Bytes& bytes);
void keepText(TrafficLine& line, const std::string& text);

}  // namespace ornak
