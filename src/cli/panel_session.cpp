// The link's outcome ends the loop: a command's transfer always ends by a reply or by its
// time-out on the ticks, so the loop needs no limit of its own but a guard far beyond the
// longest time-out.

#include "cli/panel_session.h"

#include <QTimer>

namespace ornak::cli {

namespace {
// Four ticks of a read after three of a write are at most about 8 s.
constexpr int kGuardMs = 60'000;
}  // namespace

PanelSession::PanelSession(const SettingsStore& store, const PortChoice& port,
                           std::function<void(const Message&)> show)
    : m_store(store, port.device),
      m_port(m_store),
      m_host(port.portText, std::move(show)),
      m_link(m_port, m_host) {
    // A port that does not open is chosen again with --device, not in the Setup dialog.
    m_port.setAdviceFor(AdviceFor::CommandLine);
    // Queued, as in the window: a receive event must not hold back the next notification, and
    // ticks must reach the link after a handler that ran long.
    QObject::connect(
        &m_port, &NotifyingSerialPort::bytesArrived, &m_loop, [this] { m_link.onBytesArrived(); },
        Qt::QueuedConnection);
    QObject::connect(
        &m_host.timer(), &QTimer::timeout, &m_loop, [this] { m_link.onTick(); },
        Qt::QueuedConnection);
    m_link.addObserver(m_log);
    // Ticks from the start, as the window's Timer1.
    m_host.timer().start();
}

PanelSession::~PanelSession() = default;

std::optional<LinkOutcome> PanelSession::run(const std::function<void(Link&)>& command) {
    m_host.clearOutcome();
    m_host.setOnOutcome([this] { m_loop.quit(); });
    command(m_link);
    if (!m_host.outcome()) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        guard.start(kGuardMs);
        m_loop.exec();
    }
    m_host.setOnOutcome({});
    return m_host.outcome();
}

}  // namespace ornak::cli
