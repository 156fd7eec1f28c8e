// The line monitor's parts held together: log, recorder, table model and the one window.

#include "ui/line_monitor/line_monitor.h"

#include <QWidget>

#include "ui/line_monitor/line_monitor_window.h"

namespace ornak {

LineMonitor::LineMonitor(QWidget* owner, std::size_t capacity, const TrafficClock& clock)
    : QObject(owner),
      m_owner(owner),
      m_log(capacity),
      m_recorder(m_log, clock),
      m_model(m_log, clock) {}

LineMonitor::~LineMonitor() {
    // The window shows the model: it goes first.
    delete m_window;
}

void LineMonitor::showWindow() {
    if (!m_window) {
        m_window = new LineMonitorWindow(m_model, m_owner);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

LineMonitorWindow* LineMonitor::window() const {
    return m_window;
}

void LineMonitor::closeWindow() {
    if (m_window) {
        m_window->close();
    }
}

}  // namespace ornak
