#pragma once
// One command against the panel: the serial adapter on the chosen port, the link and its
// window-less host, wired as the window wires them (arrivals and ticks queued from the event
// loop, the timer ticking from the start), and an event loop that runs until the link has
// handed over the command's outcome.

#include <QEventLoop>
#include <functional>
#include <memory>
#include <optional>

#include "cli/cli_host.h"
#include "cli/port_choice.h"
#include "link/link.h"
#include "logging/link_log.h"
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

    // Runs command on the link and then the event loop until the command has ended: its
    // outcome, or nothing when none came within a guard far beyond the longest time-out.
    std::optional<LinkOutcome> run(const std::function<void(Link&)>& command);

private:
    DeviceOverrideStore m_store;
    QtSerialPort m_port;
    CliHost m_host;
    Link m_link;
    QEventLoop m_loop;
    // The traffic under the logging category "ornak.link", as the window logs it.
    LinkLog m_log;
};

}  // namespace ornak::cli
