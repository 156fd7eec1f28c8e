#pragma once
// One command against the panel: the serial adapter on the chosen port, the link and its
// window-less host, wired as the window wires them (arrivals and ticks queued from the event
// loop, the timer ticking from the start), and an event loop that runs until the link's own
// events say the command has ended.

#include <QEventLoop>
#include <functional>
#include <memory>
#include <optional>

#include "cli/cli_host.h"
#include "cli/command_watch.h"
#include "cli/port_choice.h"
#include "link/link.h"
#include "platform/qt_serial_port.h"

namespace ornak::cli {

class PanelSession {
public:
    PanelSession(const SettingsStore& store, const PortChoice& port,
                 std::function<void(const Message&)> show);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    CliHost& host() { return m_host; }

    struct Result {
        bool started = false;          // a transfer was started (false: refused or failed)
        std::optional<Ending> ending;  // how it ended; empty: refused before anything was sent
        std::string failure;           // the reason when the port failed
    };
    // Runs command on the link and then the event loop until the command has ended. A command
    // that awaits nothing (an address change) ends when it returns.
    Result run(CommandWatch::Awaits awaits, const std::function<void(Link&)>& command,
               bool awaitsReply = true);

private:
    DeviceOverrideStore m_store;
    QtSerialPort m_port;
    CliHost m_host;
    Link m_link;
    QEventLoop m_loop;
};

}  // namespace ornak::cli
