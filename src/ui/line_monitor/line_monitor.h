#pragma once
// The line monitor as the main window holds it: a recorder of the link's traffic that keeps
// the last 10,000 lines from the editor's start, and the "Line Monitor" window over them, made
// when first asked for and kept (one instance) until the main window goes.
//
//     m_lineMonitor = new LineMonitor(this);
//     m_link.addObserver(m_lineMonitor->observer());
//     connect(action, &QAction::triggered, m_lineMonitor, &LineMonitor::showWindow);

#include <QObject>
#include <QPointer>

#include "link/link_observer.h"
#include "monitor/traffic_clock.h"
#include "monitor/traffic_log.h"
#include "monitor/traffic_recorder.h"
#include "ui/line_monitor/line_monitor_model.h"

class QWidget;

namespace ornak {

class LineMonitorWindow;

class LineMonitor : public QObject {
    Q_OBJECT

public:
    // owner is the window the monitor's window belongs to.
    explicit LineMonitor(QWidget* owner, std::size_t capacity = TrafficLog::kDefaultCapacity,
                         const TrafficClock& clock = SystemTrafficClock::editorClock());
    ~LineMonitor() override;

    LinkObserver& observer() { return m_recorder; }
    LineMonitorModel& model() { return m_model; }
    const TrafficLog& log() const { return m_log; }

    // Shows the window, made on the first call; brings it forward when it is open.
    void showWindow();
    void closeWindow();
    // The window once made, else null.
    LineMonitorWindow* window() const;

private:
    QWidget* m_owner;
    TrafficLog m_log;
    TrafficRecorder m_recorder;
    LineMonitorModel m_model;
    QPointer<LineMonitorWindow> m_window;
};

}  // namespace ornak
