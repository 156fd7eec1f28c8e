#pragma once
// Looks for the serial ports this computer has, off the window's thread: asking the system
// takes tens of milliseconds, too long to stall the dialog whenever the system tells of a change.

#include <QObject>
#include <QThread>
#include <vector>

#include "settings/port_list.h"
#include "settings/port_setting.h"

namespace ornak {

class PortScanner : public QObject {
    Q_OBJECT

public:
    // The sources must outlive the scanner; they are asked from its worker thread.
    PortScanner(const PortEnumerator& ports, const DeviceLinkSource& links, PortNaming naming,
                QObject* parent = nullptr);
    // Waits for a scan under way.
    ~PortScanner() override;

    // The ports now, asked on the calling thread.
    std::vector<ListedPort> scanNow() const;
    // Starts a scan on the worker thread; scanned() follows on this object's thread. A request
    // while a scan runs starts one more scan when it ends (the change may have come after the
    // running scan looked); further requests meanwhile fall into that one.
    void requestScan();
    const std::vector<ListedPort>& latest() const { return m_latest; }

signals:
    void scanned();

private:
    const PortEnumerator& m_ports;
    const DeviceLinkSource& m_links;
    PortNaming m_naming;
    QThread m_thread;
    QObject* m_worker = nullptr;  // lives in m_thread
    bool m_scanning = false;
    bool m_scanAgain = false;
    std::vector<ListedPort> m_latest;
};

}  // namespace ornak
