// Transfer control over the one serial port of the editor. Every handler runs to completion on
// the window's thread; the only places where other events reach the link meanwhile are the
// modal boxes, so the state is always consistent before a box is shown.

#include "link/link.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "model/value_lists.h"
#include "protocol/address.h"
#include "protocol/block_layout.h"
#include "protocol/crc.h"
#include "protocol/frames.h"
#include "protocol/unpack.h"
#include "settings/port_setting.h"

namespace ornak {

namespace {

constexpr const char* kDownloadCompleted = "DOWNLOAD COMPLETED";
constexpr const char* kUploadCompleted = "UPLOAD COMPLETED";
constexpr const char* kDownloadFail = "DOWNLOAD FAIL.";
constexpr const char* kUploadFail = "UPLOAD FAIL.";
constexpr const char* kInvalidPortNumber = "Invalid Port Number.";
constexpr const char* kSelectTimeDelay = "Please Select Time Delay";
constexpr const char* kNewAddressNotSendable =
    "The new address must be a whole number from 0 to 255.";
constexpr const char* kVerifyFail = "VERIFY FAIL.";
constexpr const char* kNoReadBackAnswer =
    "The panel acknowledged the write but did not answer the read-back.";

constexpr int kWriteFrameCount = 3;

// A text typed into a box or the settings file can be of any length; the reason under a
// message quotes only its beginning, so that the box still fits on the screen.
constexpr std::size_t kQuotedMax = 32;
constexpr std::size_t kQuotedHead = 20;

std::string quoted(const std::string& text) {
    if (text.size() <= kQuotedMax) {
        return "\"" + text + "\"";
    }
    // Cut between characters, never inside one written in several bytes.
    std::size_t head = kQuotedHead;
    while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0U) == 0x80U) {
        --head;
    }
    return "\"" + text.substr(0, head) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// Why a stored "Comm Port" text yields no port number: digits that do not fit a port number,
// or no number at all.
std::string portTextReason(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string::npos && (text[first] == '+' || text[first] == '-')) {
        ++first;
    }
    const std::size_t last = text.find_last_not_of(" \t");
    const bool digitsOnly = first != std::string::npos && last != std::string::npos &&
                            first <= last && text.find_first_not_of("0123456789", first) > last;
    if (digitsOnly) {
        return "The stored port number " + quoted(text) + " is out of range.";
    }
    return "The stored port number " + quoted(text) + " is not a number.";
}

std::string addressReason(const std::string& text) {
    return "The address " + quoted(text) + " is not between 0 and 255.";
}

// What the new-address box holds when "Change" refuses it.
std::string newAddressReason(const std::string& text) {
    if (text.empty()) {
        return "The new address box is empty; nothing was sent.";
    }
    return "The new address box holds " + quoted(text) + "; nothing was sent.";
}

// The reason under "Please Select Time Delay", for what the configuration lacks.
std::string refusalReason(const PackResult& result) {
    switch (result.refusal) {
        case PackRefusal::AutoAckTimeNotSelected:
            return "Auto acknowledge is on with no time selected.";
        case PackRefusal::DelayNotSelected:
            return "INPUT " + std::to_string(result.input) + " has no input delay selected.";
        case PackRefusal::RingbackTimeNotSelected:
            return "Ringback is on with no time selected.";
        case PackRefusal::None:
            break;
    }
    return {};
}

Transfer transferOf(LinkState waiting) {
    return waiting == LinkState::Upload ? Transfer::Read : Transfer::Write;
}

// The fingerprint of a written block: its CRC-16 as four hex digits, high byte first.
std::string fingerprintText(const ConfigBlock& block) {
    const Crc crc =
        CalcCRC(Bytes(block.begin(), block.end()), static_cast<std::int16_t>(block.size()));
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : {crc.CrcHi, crc.CrcLo}) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// One line per differing setting; a long list is cut so that the box still fits the screen.
std::string listedDifferences(const std::vector<std::string>& lines, std::size_t max) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < max; ++i) {
        text += (i == 0 ? "" : "\n") + lines[i];
    }
    if (lines.size() > max) {
        text += "\n... and " + std::to_string(lines.size() - max) + " more settings differ.";
    }
    return text;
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

Link::Link(SerialPort& port, LinkHost& host) : m_port(port), m_host(host) {}

void Link::addObserver(LinkObserver& observer) {
    m_observers.push_back(&observer);
}

void Link::removeObserver(LinkObserver& observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), &observer),
                      m_observers.end());
}

template <typename Event>
void Link::notify(const Event& event) {
    for (LinkObserver* observer : m_observers) {
        event(*observer);
    }
}

PortStatus Link::EnsurePortOpen() {
    if (m_port.isOpen()) {
        return PortStatus::success();
    }
    const std::string text = m_host.storedPortText();
    const std::optional<std::int16_t> number = PortNumberFromText(text);
    if (!number) {
        return PortStatus::failure(portTextReason(text));
    }
    m_port.setPortNumber(*number);
    return m_port.open();
}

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
    m_rxBuffer.clear();
    return m_port.drain();
}

void Link::reportFailure(const std::string& reason) {
    notify([&reason](LinkObserver& o) { o.commandFailed(reason); });
    m_host.showMessage(kInvalidPortNumber, MessageIcon::None, reason);
    m_host.openSetupDialog();
}

void Link::reportRefusal(const PackResult& result) {
    m_host.showMessage(kSelectTimeDelay, MessageIcon::None, refusalReason(result));
}

void Link::ReadConfig() {
    const PortStatus started = startRead(ReadPurpose::Apply);
    if (!started.ok) {
        reportFailure(started.reason);
    }
}

void Link::CompareWithPanel() {
    const PortStatus started = startRead(ReadPurpose::Compare);
    if (!started.ok) {
        reportFailure(started.reason);
    }
}

PortStatus Link::startRead(ReadPurpose purpose) {
    const PortStatus opened = EnsurePortOpen();
    if (!opened.ok) {
        return opened;
    }
    const PortStatus sent = sendFrame(ReadRequest());
    if (!sent.ok) {
        return sent;
    }
    // A read replaces whatever transfer was waiting; its count starts again.
    if (m_state != LinkState::Idle) {
        notify([waiting = transferOf(m_state)](LinkObserver& o) { o.transferAbandoned(waiting); });
    }
    m_state = LinkState::Upload;
    m_readPurpose = purpose;
    m_tickCount = 0;
    m_host.startTimer();
    notify([](LinkObserver& o) { o.transferStarted(Transfer::Read); });
    notify([purpose](LinkObserver& o) { o.readStarted(purpose); });
    return PortStatus::success();
}

void Link::readBack() {
    const PortStatus started = startRead(ReadPurpose::VerifyWrite);
    if (!started.ok) {
        reportFailure("The panel acknowledged the write; the read-back could not be sent: " +
                      started.reason);
    }
}

void Link::WriteConfig(WriteCheck check) {
    const PanelConfig config = m_host.configSnapshot();
    const PackResult packed = PackConfig(config, m_block);
    if (!packed.ok()) {
        reportRefusal(packed);
        return;
    }
    if (m_state != LinkState::Idle) {
        return;
    }
    const PortStatus opened = EnsurePortOpen();
    if (!opened.ok) {
        reportFailure(opened.reason);
        return;
    }
    ConfigBlock written = m_block;
    for (int part = 1; part <= kWriteFrameCount; ++part) {
        if (part > 1) {
            m_host.pause(kFramePauseMs);
        }
        // The address is read again for every frame, as the box shows it now.
        const std::string address = m_host.currentAddressText();
        const std::optional<Bytes> frame = WriteFrame(part, m_block, address);
        if (!frame) {
            reportFailure(addressReason(address));
            return;
        }
        if (part == 1) {
            written[layout::kAddress - 1] = *AddressByteFromText(address);
        }
        const PortStatus sent = sendFrame(*frame);
        if (!sent.ok) {
            reportFailure(sent.reason);
            return;
        }
    }
    // The count is 0 in every idle state already; set again so that a write always gets its
    // full three ticks.
    m_state = LinkState::Download;
    m_writeCheck = check;
    m_written = written;
    m_tickCount = 0;
    m_host.startTimer();
    notify([](LinkObserver& o) { o.transferStarted(Transfer::Write); });
}

void Link::ChangeAddress() {
    // The new address becomes the current one, from which every later write acknowledge must
    // come: only a text the new-address box would take is sent. One that no reply can match
    // ("", "abc", "12.5"), no frame can carry ("300") or that reads otherwise than it shows
    // (" 7", "1e2", "0x10") is refused before anything is sent, whatever the port does.
    const std::string next = m_host.newAddressText();
    if (!BusAddressFromText(next)) {
        m_host.showMessage(kNewAddressNotSendable, MessageIcon::Error, newAddressReason(next));
        return;
    }
    const PortStatus opened = EnsurePortOpen();
    if (!opened.ok) {
        reportFailure(opened.reason);
        return;
    }
    const std::string current = m_host.currentAddressText();
    const std::optional<Bytes> frame = AddressChangeFrame(current, next);
    if (!frame) {
        reportFailure(addressReason(AddressByteFromText(current) ? next : current));
        return;
    }
    const PortStatus written = writeFrame(*frame);
    if (!written.ok) {
        reportFailure(written.reason);
        return;
    }
    // The frame is on its way: from now on frames go to the new address and a write
    // acknowledge must come from it, whatever happens to the rest of the command.
    m_host.setCurrentAddressText(next);
    m_rxBuffer.clear();
    const PortStatus drained = m_port.drain();
    if (!drained.ok) {
        reportFailure(drained.reason);
        return;
    }
    m_host.showMessage(kDownloadCompleted, MessageIcon::Information);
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

    if (m_state == LinkState::Download && m_rxBuffer.size() == kWriteAckLength) {
        std::copy(m_rxBuffer.begin(), m_rxBuffer.end(), m_ackBytes.begin());
        if (isWriteAck(m_rxBuffer, m_host.currentAddressText())) {
            m_state = LinkState::Idle;
            m_tickCount = 0;
            // Emptied before the box: receive events handled while it is open start afresh.
            m_rxBuffer.clear();
            notify([](LinkObserver& o) { o.transferCompleted(Transfer::Write); });
            if (m_writeCheck == WriteCheck::ReadBack) {
                readBack();
                return;
            }
            m_host.showMessage(kDownloadCompleted, MessageIcon::Information);
            return;
        }
    }
    if (m_state != LinkState::Upload) {
        m_rxBuffer.clear();
        return;
    }
    const std::optional<ReadReply> reply = parseReadReply(m_rxBuffer);
    m_rxBuffer.clear();
    if (reply) {
        takeReadReply(*reply);
    }
}

void Link::takeReadReply(const ReadReply& reply) {
    const ReadPurpose purpose = m_readPurpose;
    // Only a read for the window changes the window.
    if (purpose == ReadPurpose::Apply) {
        m_replyAddress = reply.replyAddress;
        UnpackConfig(m_replyAddress, reply.data, m_host.configTarget());
    }
    m_host.stopTimer();
    m_state = LinkState::Idle;
    m_tickCount = 0;
    notify([](LinkObserver& o) { o.transferCompleted(Transfer::Read); });
    switch (purpose) {
        case ReadPurpose::Apply:
            m_host.showMessage(kUploadCompleted, MessageIcon::Information);
            break;
        case ReadPurpose::Compare:
            m_host.panelRead(reply.replyAddress, reply.data);
            break;
        case ReadPurpose::VerifyWrite:
            reportReadBack(reply.data);
            break;
    }
}

void Link::reportReadBack(const ReadData& panel) {
    const std::vector<std::string> differences = m_host.readBackDifferences(m_written, panel);
    const ReadBackResult result =
        differences.empty() ? ReadBackResult::Verified : ReadBackResult::Differs;
    notify([&](LinkObserver& o) { o.readBackChecked(result, differences); });
    if (differences.empty()) {
        m_host.showMessage(
            kDownloadCompleted, MessageIcon::Information,
            "Read back and verified. Fingerprint " + fingerprintText(m_written) + ".");
        return;
    }
    m_host.showMessage(kVerifyFail, MessageIcon::Error,
                       listedDifferences(differences, kListedDifferencesMax));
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
    if (m_tickCount != failTick) {
        return;
    }
    // The transfer still waits while the box is open: a matching reply may complete it.
    notify([waiting, tick = m_tickCount](LinkObserver& o) {
        o.transferTimedOut(transferOf(waiting), tick);
    });
    if (waiting == LinkState::Download) {
        m_host.showMessage(kDownloadFail, MessageIcon::Error);
    } else if (m_readPurpose == ReadPurpose::VerifyWrite) {
        notify([](LinkObserver& o) { o.readBackChecked(ReadBackResult::NoAnswer, {}); });
        m_host.showMessage(kVerifyFail, MessageIcon::Error, kNoReadBackAnswer);
    } else {
        m_host.showMessage(kUploadFail, MessageIcon::Error);
    }
    m_state = LinkState::Idle;
    m_tickCount = 0;
    m_host.stopTimer();
}

void Link::onTick() {
    countTick(LinkState::Download, kWriteTimeoutTicks);
    countTick(LinkState::Upload, kReadTimeoutTicks);
}

}  // namespace ornak
