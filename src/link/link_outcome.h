#pragma once
// How a command of the link ended, as a value: which command, what happened and why, the
// address it went to, the fingerprint of what was written, what a verification found and how
// long it took. The link hands one to its host at the end of every command; outcome_message
// turns it into the words a person reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/differences.h"
#include "link/port_status.h"
#include "protocol/config_block.h"
#include "protocol/frames.h"

namespace ornak {

enum class LinkCommand {
    Read,           // "ReadConfig.": the reply is applied to the window
    Compare,        // "Compare With Panel": the reply is handed over, not applied
    Write,          // "WriteConfig."
    VerifiedWrite,  // "WriteConfig." with the read-back compared with what was written
    ChangeAddress,  // "Change"
};

enum class OutcomeKind {
    Completed,       // the awaited reply came (a read, a comparison, a write); the address
                     // change went out
    Verified,        // a verified write's read-back equals what was written
    VerifyMismatch,  // a verified write's read-back differs; differences lists how
    NoReply,         // nothing came by the failing tick
    NotRecognised,   // bytes came, but none made the awaited reply by the failing tick
    Refused,         // nothing (more) was sent; refusal says why
    PortFailed,      // the port could not be opened, written or drained; reason says why
    Busy,            // a write while a transfer waits: nothing sent and nothing shown
};

// Why a command was refused.
enum class Refusal {
    None,
    NotPackable,            // PackConfig refused the configuration (pack says why)
    NewAddressNotSendable,  // "Change" with a new address no frame can carry
    AddressNotSendable,     // an address a frame cannot carry (refusedText holds it)
    PortTextNotANumber,     // the stored port text names no port number (refusedText)
};

struct LinkOutcome {
    LinkCommand command = LinkCommand::Read;
    OutcomeKind kind = OutcomeKind::Completed;

    Refusal refusal = Refusal::None;
    PackResult pack;          // Refusal::NotPackable
    std::string refusedText;  // the text refused, as typed or stored

    std::string reason;  // PortFailed: the reason the system gave, with advice
    PortFault portFault = PortFault::None;
    // A verified write whose acknowledge came before the read-back failed.
    bool acknowledged = false;

    std::string address;                  // the current address the frames went to
    std::optional<ReadReply> reply;       // a completed read or comparison: the panel's reply
    std::string fingerprint;              // a write that went out: the block's fingerprint
    std::vector<Difference> differences;  // VerifyMismatch: written against the panel
    std::size_t droppedBytes = 0;         // bytes taken while waiting that made no reply

    // Milliseconds from the command to its frames being out (-1: none went) and to this end.
    std::int64_t sentAfterMs = -1;
    std::int64_t endedAfterMs = 0;
};

// Whether the outcome is followed by the Communication Setup dialog: every failure to reach
// the panel ("Invalid Port Number.").
bool opensSetup(const LinkOutcome& outcome);

}  // namespace ornak
