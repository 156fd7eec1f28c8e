#pragma once
// Transfer control: runs the three commands that talk to the panel, recognises its replies in
// the receive events, times a transfer out on the one-second ticks and reports every outcome.
// Keeps at most one transfer waiting. Reaches the world only through SerialPort and LinkHost.
// A verified write is a write followed by a read whose reply is compared instead of applied,
// and a comparison is a read whose reply is handed over: both are reads like any other.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/link_host.h"
#include "link/link_observer.h"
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
    // A "VERIFY FAIL." box lists at most this many differing settings, then how many more.
    static constexpr std::size_t kListedDifferencesMax = 30;

    Link(SerialPort& port, LinkHost& host);

    // Menu "ReadConfig.": sends the read request and awaits a read reply.
    void ReadConfig();
    // "Compare With Panel": a read like ReadConfig (same request, reply, time-out and overlaps),
    // whose reply goes to LinkHost::panelRead instead of the window. No box on success.
    void CompareWithPanel();
    // Menu "WriteConfig.": packs the configuration, sends the three write frames and awaits
    // the write acknowledge. With WriteCheck::ReadBack the accepted acknowledge starts a read
    // whose reply LinkHost::readBackDifferences judges against the block written: "DOWNLOAD
    // COMPLETED" with "Read back and verified. Fingerprint XXXX." when equal, "VERIFY FAIL."
    // listing the differences, or "VERIFY FAIL." when the read times out. While it waits the
    // link is in "UPLOAD", so every command treats it as a waiting read.
    void WriteConfig(WriteCheck check = WriteCheck::None);
    // Button "Change": sends the address change and awaits nothing. A new address that is not a
    // whole number from 0 to 255 is refused with a message of its own; nothing is sent.
    void ChangeAddress();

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
    // Opens the port with the stored port number unless it is open already.
    PortStatus EnsurePortOpen();
    // Hands a frame to the port and tells the observers when it went.
    PortStatus writeFrame(const Bytes& frame);
    // Writes one frame, empties RxBuffer and waits until the frame has left the port.
    PortStatus sendFrame(const Bytes& frame);
    // Sends the read request and awaits the reply for purpose, replacing a waiting transfer.
    PortStatus startRead(ReadPurpose purpose);
    // Starts the read-back of a write just acknowledged.
    void readBack();
    // A read reply arrived for the waiting read.
    void takeReadReply(const ReadReply& reply);
    // Shows what the read-back of a verified write found.
    void reportReadBack(const ReadData& panel);
    // Ends a command that could not reach the panel: "Invalid Port Number.", then the Setup
    // dialog. The state of the link is left as it was.
    void reportFailure(const std::string& reason);
    // Shows the refusal of a configuration that cannot be packed.
    void reportRefusal(const PackResult& result);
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

    SerialPort& m_port;
    LinkHost& m_host;
};

}  // namespace ornak
