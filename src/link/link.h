#pragma once
// Transfer control: runs the three commands that talk to the panel, recognises its replies in
// the receive events, times a transfer out on the one-second ticks and reports every outcome.
// Keeps at most one transfer waiting. Reaches the world only through SerialPort and LinkHost.
// A verified write is a write followed by a read whose reply is compared instead of applied,
// and a comparison is a read whose reply is handed over: both are reads like any other.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/differences.h"
#include "link/link_host.h"
#include "link/link_observer.h"
#include "link/link_outcome.h"
#include "link/serial_port.h"
#include "protocol/bytes.h"
#include "protocol/config_block.h"
#include "protocol/frames.h"

namespace ornak {

enum class LinkState { Idle, Upload, Download };

// What follows a write's accepted acknowledge.
enum class WriteCheck {
    None,      // "DOWNLOAD COMPLETED"
    ReadBack,  // the panel is read back and the reply compared with what was written
};

// "IDLE", "UPLOAD", "DOWNLOAD".
const char* toText(LinkState state);

class Link {
public:
    static constexpr int kReceivePauseMs = 500;
    static constexpr int kFramePauseMs = 250;
    static constexpr int kWriteTimeoutTicks = 3;
    static constexpr int kReadTimeoutTicks = 4;
    // What a verified write's read-back is judged by: the settings in which the panel's read
    // data differ from the block written (B46 as frame 1 carried it); empty when equal.
    using ReadBackJudge =
        std::function<std::vector<Difference>(const ConfigBlock& written, const ReadData& panel)>;

    Link(SerialPort& port, LinkHost& host);

    // Menu "ReadConfig.": sends the read request and awaits a read reply.
    void ReadConfig();
    // "Compare With Panel": a read like ReadConfig (same request, reply, time-out and overlaps),
    // whose reply the outcome carries instead of the window getting it. No box on success.
    void CompareWithPanel();
    // Menu "WriteConfig.": packs the configuration, sends the three write frames and awaits
    // the write acknowledge. With WriteCheck::ReadBack the accepted acknowledge starts a read
    // whose reply the read-back judge compares with the block written: "DOWNLOAD
    // COMPLETED" with "Read back and verified. Fingerprint XXXX." when equal, "VERIFY FAIL."
    // listing the differences, or "VERIFY FAIL." when the read times out. While it waits the
    // link is in "UPLOAD", so every command treats it as a waiting read.
    void WriteConfig(WriteCheck check = WriteCheck::None);
    // Button "Change": sends the address change and awaits nothing. A new address that is not a
    // whole number from 0 to 255 is refused with a message of its own; nothing is sent.
    void ChangeAddress();

    // Replaces the read-back judge, verifyDifferences unless replaced.
    void setReadBackJudge(ReadBackJudge judge) { m_judge = std::move(judge); }

    // Watchers of the traffic, told of every frame, run and transfer in the order they happen.
    // An observer must stay alive while it is added; adding one twice tells it twice.
    void addObserver(LinkObserver& observer);
    void removeObserver(LinkObserver& observer);

    // The port reported that bytes arrived.
    void onBytesArrived();
    // One tick of the one-second timer.
    void onTick();

    LinkState state() const { return m_state; }
    std::int16_t tickCount() const { return m_tickCount; }
    const Bytes& rxBuffer() const { return m_rxBuffer; }
    const std::array<std::uint8_t, 4>& ackBytes() const { return m_ackBytes; }
    std::uint8_t replyAddress() const { return m_replyAddress; }
    // What the waiting read is for; meaningful while the state is "UPLOAD".
    ReadPurpose readPurpose() const { return m_readPurpose; }

private:
    // When a command started, when its frames were out (-1: not yet) and the current address
    // they went to.
    struct Attempt {
        explicit Attempt(std::int64_t at = 0) : startedAt(at) {}
        std::int64_t startedAt;
        std::int64_t sentAt = -1;
        std::string address;
    };
    // Opens the port with the stored port number unless it is open already; the outcome of
    // command when that fails.
    std::optional<LinkOutcome> EnsurePortOpen(LinkCommand command, const Attempt& attempt);
    // Hands a frame to the port and tells the observers when it went.
    PortStatus writeFrame(const Bytes& frame);
    // Writes one frame, empties RxBuffer and waits until the frame has left the port.
    PortStatus sendFrame(const Bytes& frame);
    // Sends the read request and awaits the reply for purpose, replacing a waiting transfer;
    // the outcome of command when the request could not be sent.
    std::optional<LinkOutcome> startRead(ReadPurpose purpose, LinkCommand command, Attempt attempt);
    // Sends the three write frames with the pauses between them; false when the command
    // ended on the way (its outcome reported).
    bool sendWriteFrames(LinkCommand command, Attempt& attempt);
    // Starts the read-back of a write just acknowledged.
    void readBack();
    // Bytes that made no reply are dropped; counted while a transfer waits.
    void dropReceived();
    // The awaited write acknowledge arrived.
    void takeWriteAck();
    // A read reply arrived for the waiting read.
    void takeReadReply(const ReadReply& reply);
    // Judges the read-back of a verified write.
    void reportReadBack(const ReadData& panel);
    // Hands the outcome to the host, after telling the observers of a failure to reach the
    // panel; then, for such a failure, the Setup dialog. The state of the link is left as it
    // is: the caller sets it after the host returns where the behaviour needs it.
    void finish(LinkOutcome outcome);
    LinkOutcome outcomeOf(LinkCommand command, OutcomeKind kind, const Attempt& attempt) const;
    LinkOutcome portFailure(LinkCommand command, const PortStatus& status,
                            const Attempt& attempt) const;
    LinkOutcome refusal(LinkCommand command, Refusal why, const std::string& text,
                        const Attempt& attempt) const;
    static Transfer transferOf(LinkState waiting);
    // The command a waiting transfer belongs to.
    LinkCommand waitingCommand() const;
    // Counts a tick of a waiting transfer and fails it on the tick given.
    void countTick(LinkState waiting, int failTick);
    // Calls event(observer) for every observer; nothing when none watches.
    template <typename Event>
    void notify(const Event& event);

    LinkState m_state = LinkState::Idle;
    Bytes m_rxBuffer;
    std::int16_t m_tickCount = 0;
    std::array<std::uint8_t, 4> m_ackBytes{};
    std::uint8_t m_replyAddress = 0;
    ConfigBlock m_block{};
    WriteCheck m_writeCheck = WriteCheck::None;      // of the waiting write
    ReadPurpose m_readPurpose = ReadPurpose::Apply;  // of the waiting read
    ConfigBlock m_written{};  // the block the last write sent, B46 as frame 1 carried it
    std::vector<LinkObserver*> m_observers;
    ReadBackJudge m_judge;
    Attempt m_waiting;          // of the waiting transfer
    std::size_t m_dropped = 0;  // bytes taken while it waited that made no reply

    SerialPort& m_port;
    LinkHost& m_host;
};

template <typename Event>
inline void Link::notify(const Event& event) {
    for (LinkObserver* observer : m_observers) {
        event(*observer);
    }
}

}  // namespace ornak
