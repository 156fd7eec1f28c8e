// Transfer control over the one serial port of the editor. Every handler runs to completion on
// the window's thread; the only places where other events reach the link meanwhile are the
// modal boxes (the host's report of an outcome), so the state is always consistent before one
// is shown.

#include "link/link.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "document/difference_lines.h"
#include "protocol/address.h"
#include "protocol/block_fingerprint.h"
#include "protocol/block_layout.h"
#include "protocol/frames.h"
#include "protocol/port_number.h"

namespace ornak {

namespace {

// Takes the panel's bytes, matches them against the reply the current state waits for, counts
// ticks towards a time-out and turns the ending into an outcome for the host. Once the commands
// have sent their frames and set Upload or Download, onBytesArrived completes the transfer or
// drops the bytes, and onTick fails it when no reply comes. The waiting attempt, the written
// block, the dropped count and the tick count carry the transfer's facts to its outcome. A
// verified write passes from Download through Idle into Upload before it is judged.
LinkCommand commandOf(ReadPurpose purpose) {
    switch (purpose) {
        case ReadPurpose::Compare:
            return LinkCommand::Compare;
        case ReadPurpose::VerifyWrite:
            return LinkCommand::VerifiedWrite;
        case ReadPurpose::Apply:
            break;
    }
    return LinkCommand::Read;
}

}  // namespace

const char* toText(LinkState state) {
    switch (state) {
        case LinkState::Idle:
            return "IDLE";
        case LinkState::Upload:
            return "UPLOAD";
        case LinkState::Download:
            return "DOWNLOAD";
    }
    return "IDLE";
}

Link::Link(SerialPort& port, LinkHost& host)
    : m_judge(verifyDifferences), m_port(port), m_host(host) {}

void Link::addObserver(LinkObserver& observer) {
    m_observers.push_back(&observer);
}

// Removes every registration of the observer, so one added twice is gone after a single call. Not
// to be called from inside a notification, since notify is then walking this same vector.
void Link::removeObserver(LinkObserver& observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), &observer),
                      m_observers.end());
}

// An empty result means the port is ready. A port that is already open keeps its number: the
// stored text is read only when the port has to be opened.
std::optional<LinkOutcome> Link::EnsurePortOpen(LinkCommand command, const Attempt& attempt) {
    if (m_port.isOpen()) {
        return std::nullopt;
    }
    const std::string text = m_host.storedPortText();
    const std::optional<std::int16_t> number = PortNumberFromText(text);
    if (!number) {
        return refusal(command, Refusal::PortTextNotANumber, text, attempt);
    }
    m_port.setPortNumber(*number);
    const PortStatus opened = m_port.open();
    if (!opened.ok) {
        return portFailure(command, opened, attempt);
    }
    return std::nullopt;
}

// Observers hear of the frame once the port has accepted it, before it is drained. ChangeAddress
// uses this step alone because it must switch the current address between the write and the drain.
PortStatus Link::writeFrame(const Bytes& frame) {
    PortStatus status = m_port.write(frame);
    if (status.ok) {
        notify([&frame](LinkObserver& o) { o.frameSent(frame); });
    }
    return status;
}

PortStatus Link::sendFrame(const Bytes& frame) {
    PortStatus status = writeFrame(frame);
    if (!status.ok) {
        return status;
    }
    // Bytes received before this frame cannot answer it, so they must not be joined to its reply.
    // A failed write returns earlier and leaves the buffer as it was.
    m_rxBuffer.clear();
    return m_port.drain();
}

LinkOutcome Link::outcomeOf(LinkCommand command, OutcomeKind kind, const Attempt& attempt) const {
    LinkOutcome outcome;
    outcome.command = command;
    outcome.kind = kind;
    outcome.address = attempt.address;
    // Both times count from the start of the command: started at 1000 and sent at 1800 gives 800,
    // while a command that ended before its frames were out gives -1.
    outcome.sentAfterMs = attempt.sentAt < 0 ? -1 : attempt.sentAt - attempt.startedAt;
    outcome.endedAfterMs = m_host.nowMs() - attempt.startedAt;
    return outcome;
}

LinkOutcome Link::portFailure(LinkCommand command, const PortStatus& status,
                              const Attempt& attempt) const {
    LinkOutcome outcome = outcomeOf(command, OutcomeKind::PortFailed, attempt);
    outcome.reason = status.reason;
    outcome.portFault = status.fault;
    return outcome;
}

LinkOutcome Link::refusal(LinkCommand command, Refusal why, const std::string& text,
                          const Attempt& attempt) const {
    LinkOutcome outcome = outcomeOf(command, OutcomeKind::Refused, attempt);
    outcome.refusal = why;
    outcome.refusedText = text;
    return outcome;
}

// Any state but Upload counts as a write, so callers must rule out Idle first, as startRead does.
Transfer Link::transferOf(LinkState waiting) {
    return waiting == LinkState::Upload ? Transfer::Read : Transfer::Write;
}

// In Upload the read's purpose decides, so the read-back of a verified write still reports as
// VerifiedWrite and not as a read.
LinkCommand Link::waitingCommand() const {
    if (m_state == LinkState::Upload) {
        return commandOf(m_readPurpose);
    }
    return m_writeCheck == WriteCheck::ReadBack ? LinkCommand::VerifiedWrite : LinkCommand::Write;
}

void Link::finish(LinkOutcome outcome) {
    // Decided once, so that the observers' notice before the report and the dialog after it go
    // together.
    const bool setup = opensSetup(outcome);
    if (setup) {
        const std::optional<OutcomeMessage> words = outcomeMessage(outcome);
        const std::string reason = words ? words->informative : outcome.reason;
        notify([&reason](LinkObserver& o) { o.commandFailed(reason); });
    }
    m_host.report(outcome);
    if (setup) {
        m_host.openSetupDialog();
    }
}

void Link::onBytesArrived() {
    // The rest of a reply has this long to arrive; bytes of separate events are never joined.
    m_host.pause(kReceivePauseMs);
    const Bytes arrived = m_port.takeInput();
    m_rxBuffer.insert(m_rxBuffer.end(), arrived.begin(), arrived.end());
    if (!m_observers.empty()) {
        const std::string current = m_host.currentAddressText();
        notify([&](LinkObserver& o) { o.bytesReceived(arrived, current); });
    }

    // Only a buffer of exactly the acknowledge's length is considered. Its bytes are kept in
    // m_ackBytes even when the check against the current address fails; they then fall through to
    // the drop below and count as unrecognised.
    if (m_state == LinkState::Download && m_rxBuffer.size() == kWriteAckLength) {
        std::copy(m_rxBuffer.begin(), m_rxBuffer.end(), m_ackBytes.begin());
        if (isWriteAck(m_rxBuffer, m_host.currentAddressText())) {
            takeWriteAck();
            return;
        }
    }
    if (m_state != LinkState::Upload) {
        dropReceived();
        return;
    }
    const std::optional<ReadReply> reply = parseReadReply(m_rxBuffer);
    if (!reply) {
        dropReceived();
        return;
    }
    m_rxBuffer.clear();
    takeReadReply(*reply);
}

void Link::dropReceived() {
    if (m_state != LinkState::Idle) {
        m_dropped += m_rxBuffer.size();
    }
    m_rxBuffer.clear();
}

void Link::takeWriteAck() {
    // Idle must be set before the read-back starts: startRead tells observers that a transfer was
    // abandoned whenever it finds the state not idle, and this write has completed.
    m_state = LinkState::Idle;
    m_tickCount = 0;
    // Emptied before the box: receive events handled while it is open start afresh.
    m_rxBuffer.clear();
    notify([](LinkObserver& o) { o.transferCompleted(Transfer::Write); });
    if (m_writeCheck == WriteCheck::ReadBack) {
        readBack();
        return;
    }
    LinkOutcome outcome = outcomeOf(LinkCommand::Write, OutcomeKind::Completed, m_waiting);
    outcome.fingerprint = fingerprintText(m_written);
    finish(std::move(outcome));
}

void Link::takeReadReply(const ReadReply& reply) {
    // Copied first, so that the rest of the function follows the purpose this reply was awaited
    // for even if a call to the host or an observer changes the member.
    const ReadPurpose purpose = m_readPurpose;
    // Only a read for the window changes the window.
    if (purpose == ReadPurpose::Apply) {
        m_replyAddress = reply.replyAddress;
        m_host.applyRead(m_replyAddress, reply.data);
    }
    m_host.stopTimer();
    m_state = LinkState::Idle;
    m_tickCount = 0;
    notify([](LinkObserver& o) { o.transferCompleted(Transfer::Read); });
    if (purpose == ReadPurpose::VerifyWrite) {
        reportReadBack(reply.data);
        return;
    }
    LinkOutcome outcome = outcomeOf(commandOf(purpose), OutcomeKind::Completed, m_waiting);
    outcome.reply = reply;
    finish(std::move(outcome));
}

void Link::reportReadBack(const ReadData& panel) {
    // Compared with m_written rather than m_block, because only m_written holds the address byte
    // that frame 1 carried.
    std::vector<Difference> differences = m_judge(m_written, panel);
    const ReadBackResult result =
        differences.empty() ? ReadBackResult::Verified : ReadBackResult::Differs;
    if (!m_observers.empty()) {
        const std::vector<std::string> lines = differenceLines(differences, "written", "panel");
        notify([&](LinkObserver& o) { o.readBackChecked(result, lines); });
    }
    LinkOutcome outcome = outcomeOf(
        LinkCommand::VerifiedWrite,
        differences.empty() ? OutcomeKind::Verified : OutcomeKind::VerifyMismatch, m_waiting);
    outcome.fingerprint = fingerprintText(m_written);
    // Moved only here, after the observers' lines and the outcome's kind have been derived from
    // the list.
    outcome.differences = std::move(differences);
    finish(std::move(outcome));
}

void Link::countTick(LinkState waiting, int failTick) {
    if (m_state != waiting) {
        return;
    }
    // Ticks keep counting while the failure box is open; held at the top so that the count
    // never comes round to the failing tick again.
    if (m_tickCount < std::numeric_limits<std::int16_t>::max()) {
        ++m_tickCount;
    }
    // Tested for equality so that the failure is reported once: with a limit of 3, ticks 1 and 2
    // return here, tick 3 reports, and ticks 4 and later, counted while the box is open, return
    // again.
    if (m_tickCount != failTick) {
        return;
    }
    // The transfer still waits while the box is open: a matching reply may complete it.
    notify([waiting, tick = m_tickCount](LinkObserver& o) {
        o.transferTimedOut(transferOf(waiting), tick);
    });
    const LinkCommand command = waitingCommand();
    // A verified write that times out in "UPLOAD" was acknowledged; its read-back was not.
    const bool readBackUnanswered =
        waiting == LinkState::Upload && command == LinkCommand::VerifiedWrite;
    if (readBackUnanswered) {
        notify([](LinkObserver& o) { o.readBackChecked(ReadBackResult::NoAnswer, {}); });
    }
    // Bytes dropped since this transfer began to wait separate a wrong answer from silence: 7
    // stray bytes and then the last tick give NotRecognised with droppedBytes 7, none gives
    // NoReply. A read-back starts its own count, so bytes dropped while the write waited are not
    // included.
    LinkOutcome outcome = outcomeOf(
        command, m_dropped > 0 ? OutcomeKind::NotRecognised : OutcomeKind::NoReply, m_waiting);
    outcome.droppedBytes = m_dropped;
    outcome.acknowledged = readBackUnanswered;
    if (command == LinkCommand::Write || command == LinkCommand::VerifiedWrite) {
        outcome.fingerprint = fingerprintText(m_written);
    }
    finish(std::move(outcome));
    m_state = LinkState::Idle;
    m_tickCount = 0;
    m_host.stopTimer();
}

void Link::onTick() {
    // The call whose state is not the current one returns at once, and a time-out in the first
    // leaves the link idle for the second, so one tick is not counted twice.
    countTick(LinkState::Download, kWriteTimeoutTicks);
    countTick(LinkState::Upload, kReadTimeoutTicks);
}

}  // namespace ornak
