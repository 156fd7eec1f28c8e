// The window's part of the link without a window. Pauses block the thread as the window's do
// and the timer is precise, so the link keeps the editor's timings to the millisecond.

#include "cli/cli_host.h"

#include <QThread>
#include <algorithm>
#include <utility>

namespace ornak::cli {

namespace {
constexpr int kTickMs = 1000;
}

CliHost::CliHost(std::string portText, std::function<void(const Message&)> show)
    : m_portText(std::move(portText)), m_show(std::move(show)) {
    // Time-outs count whole ticks from the command, as with the window's Timer1.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    m_clock.start();
}

PanelConfig CliHost::configSnapshot() const {
    return m_model.config();
}

void CliHost::report(const LinkOutcome& outcome) {
    // The box's words are printed first, as the window shows its box before anything else.
    LinkHost::report(outcome);
    m_outcome = outcome;
    if (m_ended) {
        m_ended();
    }
}

void CliHost::showMessage(const std::string& text, MessageIcon icon,
                          const std::string& informative) {
    m_messages.push_back({text, icon, informative});
    if (m_show) {
        m_show(m_messages.back());
    }
}

void CliHost::openSetupDialog() {
    m_setupAsked = true;
}

void CliHost::pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(std::max(0, milliseconds)));
}

void CliHost::startTimer() {
    // A running timer keeps its period.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

}  // namespace ornak::cli
