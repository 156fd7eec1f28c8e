// The three commands that send frames, and the read that starts every transfer awaiting a
// reply: each opens the port on demand, sends its frames and either starts to wait or ends
// with its outcome.

#include <optional>

#include "link/link.h"
#include "protocol/address.h"
#include "protocol/block_fingerprint.h"
#include "protocol/block_layout.h"
#include "protocol/frames.h"

namespace ornak {

namespace {

constexpr int kWriteFrameCount = 3;

}  // namespace

void Link::ReadConfig() {
    const Attempt attempt{m_host.nowMs()};
    if (std::optional<LinkOutcome> failed =
            startRead(ReadPurpose::Apply, LinkCommand::Read, attempt)) {
        finish(std::move(*failed));
    }
}

void Link::CompareWithPanel() {
    const Attempt attempt{m_host.nowMs()};
    if (std::optional<LinkOutcome> failed =
            startRead(ReadPurpose::Compare, LinkCommand::Compare, attempt)) {
        finish(std::move(*failed));
    }
}

std::optional<LinkOutcome> Link::startRead(ReadPurpose purpose, LinkCommand command,
                                           Attempt attempt) {
    if (std::optional<LinkOutcome> failed = EnsurePortOpen(command, attempt)) {
        return failed;
    }
    if (attempt.sentAt < 0) {
        attempt.address = m_host.currentAddressText();
    }
    const PortStatus sent = sendFrame(ReadRequest());
    if (!sent.ok) {
        return portFailure(command, sent, attempt);
    }
    if (attempt.sentAt < 0) {
        attempt.sentAt = m_host.nowMs();
    }
    // A read replaces whatever transfer was waiting; its count starts again.
    if (m_state != LinkState::Idle) {
        notify([waiting = transferOf(m_state)](LinkObserver& o) { o.transferAbandoned(waiting); });
    }
    m_state = LinkState::Upload;
    m_readPurpose = purpose;
    m_tickCount = 0;
    m_waiting = attempt;
    m_dropped = 0;
    m_host.startTimer();
    notify([](LinkObserver& o) { o.transferStarted(Transfer::Read); });
    notify([purpose](LinkObserver& o) { o.readStarted(purpose); });
    return std::nullopt;
}

void Link::readBack() {
    // The outcome names where the write went and when its frames were out.
    if (std::optional<LinkOutcome> failed =
            startRead(ReadPurpose::VerifyWrite, LinkCommand::VerifiedWrite, m_waiting)) {
        failed->acknowledged = true;
        failed->fingerprint = fingerprintText(m_written);
        finish(std::move(*failed));
    }
}

void Link::WriteConfig(WriteCheck check) {
    Attempt attempt{m_host.nowMs()};
    const LinkCommand command =
        check == WriteCheck::ReadBack ? LinkCommand::VerifiedWrite : LinkCommand::Write;
    const PanelConfig config = m_host.configSnapshot();
    const PackResult packed = PackConfig(config, m_block);
    if (!packed.ok()) {
        LinkOutcome outcome = refusal(command, Refusal::NotPackable, {}, attempt);
        outcome.pack = packed;
        finish(std::move(outcome));
        return;
    }
    if (m_state != LinkState::Idle) {
        finish(outcomeOf(command, OutcomeKind::Busy, attempt));
        return;
    }
    if (std::optional<LinkOutcome> failed = EnsurePortOpen(command, attempt)) {
        finish(std::move(*failed));
        return;
    }
    if (!sendWriteFrames(command, attempt)) {
        return;
    }
    // The count is 0 in every idle state already; set again so that a write always gets its
    // full three ticks.
    m_state = LinkState::Download;
    m_writeCheck = check;
    m_tickCount = 0;
    attempt.sentAt = m_host.nowMs();
    m_waiting = attempt;
    m_dropped = 0;
    m_host.startTimer();
    notify([](LinkObserver& o) { o.transferStarted(Transfer::Write); });
}

bool Link::sendWriteFrames(LinkCommand command, Attempt& attempt) {
    ConfigBlock written = m_block;
    for (int part = 1; part <= kWriteFrameCount; ++part) {
        if (part > 1) {
            m_host.pause(kFramePauseMs);
        }
        // The address is read again for every frame, as the box shows it now.
        const std::string address = m_host.currentAddressText();
        const std::optional<Bytes> frame = WriteFrame(part, m_block, address);
        if (!frame) {
            finish(refusal(command, Refusal::AddressNotSendable, address, attempt));
            return false;
        }
        if (part == 1) {
            written[layout::kAddress - 1] = *AddressByteFromText(address);
            attempt.address = address;
        }
        const PortStatus sent = sendFrame(*frame);
        if (!sent.ok) {
            finish(portFailure(command, sent, attempt));
            return false;
        }
    }
    m_written = written;
    return true;
}

void Link::ChangeAddress() {
    constexpr LinkCommand command = LinkCommand::ChangeAddress;
    Attempt attempt{m_host.nowMs()};
    // The new address becomes the current one, from which every later write acknowledge must
    // come: only a text the new-address box would take is sent. One that no reply can match
    // ("", "abc", "12.5"), no frame can carry ("300") or that reads otherwise than it shows
    // (" 7", "1e2", "0x10") is refused before anything is sent, whatever the port does.
    const std::string next = m_host.newAddressText();
    if (!BusAddressFromText(next)) {
        finish(refusal(command, Refusal::NewAddressNotSendable, next, attempt));
        return;
    }
    if (std::optional<LinkOutcome> failed = EnsurePortOpen(command, attempt)) {
        finish(std::move(*failed));
        return;
    }
    const std::string current = m_host.currentAddressText();
    const std::optional<Bytes> frame = AddressChangeFrame(current, next);
    if (!frame) {
        finish(refusal(command, Refusal::AddressNotSendable,
                       AddressByteFromText(current) ? next : current, attempt));
        return;
    }
    attempt.address = current;
    const PortStatus written = writeFrame(*frame);
    if (!written.ok) {
        finish(portFailure(command, written, attempt));
        return;
    }
    // The frame is on its way: from now on frames go to the new address and a write
    // acknowledge must come from it, whatever happens to the rest of the command.
    m_host.setCurrentAddressText(next);
    m_rxBuffer.clear();
    const PortStatus drained = m_port.drain();
    if (!drained.ok) {
        finish(portFailure(command, drained, attempt));
        return;
    }
    attempt.sentAt = m_host.nowMs();
    finish(outcomeOf(command, OutcomeKind::Completed, attempt));
}

}  // namespace ornak
