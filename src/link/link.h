#pragma once
// Transfer control: runs the three commands that talk to the panel, recognises its replies in
// the receive events, times a transfer out on the one-second ticks and reports every outcome.
// Keeps at most one transfer waiting. Reaches the world only through SerialPort and LinkHost.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/link_host.h"
#include "link/link_observer.h"
#include "link/serial_port.h"
#include "protocol/bytes.h"
#include "protocol/config_block.h"

namespace ornak {

enum class LinkState { Idle, Upload, Download };

// "IDLE", "UPLOAD", "DOWNLOAD".
const char* toText(LinkState state);

class Link {
public:
    static constexpr int kReceivePauseMs = 500;
    static constexpr int kFramePauseMs = 250;
    static constexpr int kWriteTimeoutTicks = 3;
    static constexpr int kReadTimeoutTicks = 4;

    Link(SerialPort& port, LinkHost& host);

    // Menu "ReadConfig.": sends the read request and awaits a read reply.
    void ReadConfig();
    // Menu "WriteConfig.": packs the configuration, sends the three write frames and awaits
    // the write acknowledge.
    void WriteConfig();
    // Button "Change": sends the address change and awaits nothing.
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

private:
    // Opens the port with the stored port number unless it is open already.
    PortStatus EnsurePortOpen();
    // Hands a frame to the port and tells the observers when it went.
    PortStatus writeFrame(const Bytes& frame);
    // Writes one frame, empties RxBuffer and waits until the frame has left the port.
    PortStatus sendFrame(const Bytes& frame);
    // Ends a command that could not reach the panel: "Invalid Port Number.", then the Setup
    // dialog. The state of the link is left as it was.
    void reportFailure(const std::string& reason);
    // Shows the refusal of a configuration that cannot be packed.
    void reportRefusal(const PanelConfig& config, const PackResult& result);
    // Counts a tick of a waiting transfer and fails it on the tick given.
    void countTick(LinkState waiting, int failTick, const char* failText);
    // Calls event(observer) for every observer; nothing when none watches.
    template <typename Event>
    void notify(const Event& event);

    LinkState m_state = LinkState::Idle;
    Bytes m_rxBuffer;
    std::int16_t m_tickCount = 0;
    std::array<std::uint8_t, 4> m_ackBytes{};
    std::uint8_t m_replyAddress = 0;
    ConfigBlock m_block{};
    std::vector<LinkObserver*> m_observers;

    SerialPort& m_port;
    LinkHost& m_host;
};

}  // namespace ornak
