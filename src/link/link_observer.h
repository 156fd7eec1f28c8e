#pragma once
// What the link tells those who watch its traffic (the line monitor, the traffic log): every
// frame it sent, every run of bytes it took in a receive event, and its transfers as they start
// and end. The link calls these on its own thread in the middle of its work, so an observer
// copies what it needs and returns; decoding and showing happen later, outside the link.

#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace ornak {

enum class Transfer { Read, Write };

// What the reply of a read is for.
enum class ReadPurpose {
    Apply,        // "ReadConfig.": applied to the window through its own setting operations
    Compare,      // a read without applying: handed to the host as data
    VerifyWrite,  // the read-back of a verified write: compared with the block written
};

// How the read-back of a verified write ended.
enum class ReadBackResult { Verified, Differs, NoAnswer };

class LinkObserver {
public:
    virtual ~LinkObserver() = default;

    // The frame went to the port whole (before it has left the port).
    virtual void frameSent(const Bytes& frame) = 0;
    // The run taken in one receive event, and the current address text it was judged against.
    virtual void bytesReceived(const Bytes& run, const std::string& currentAddress) = 0;
    // The request (read) or the three frames (write) are out; the reply is awaited.
    virtual void transferStarted(Transfer transfer) = 0;
    // A new read took the place of the transfer that waited: that one never ends.
    virtual void transferAbandoned(Transfer transfer) = 0;
    // The awaited reply came.
    virtual void transferCompleted(Transfer transfer) = 0;
    // No reply by the failing tick; the failure box is about to show.
    virtual void transferTimedOut(Transfer transfer, int tick) = 0;
    // A command could not reach the panel ("Invalid Port Number."), with the reason shown.
    virtual void commandFailed(const std::string& reason) = 0;

    // Told right after transferStarted(Transfer::Read): what the awaited reply is for. A
    // verified write's read-back starts once its write is completed. Ignored by default.
    virtual void readStarted(ReadPurpose /*purpose*/) {}
    // A verified write's read-back was judged (the settings that differ, empty unless Differs)
    // or its read timed out (NoAnswer, after transferTimedOut), before its box. Ignored by
    // default.
    virtual void readBackChecked(ReadBackResult /*result*/,
                                 const std::vector<std::string>& /*differences*/) {}
};

}  // namespace ornak
