// The port list's scans on a worker thread, their results handed back through the event loop.

#include "ui/setup/port_scanner.h"

#include <utility>

namespace ornak {

PortScanner::PortScanner(const PortEnumerator& ports, const DeviceLinkSource& links,
                         PortNaming naming, QObject* parent)
    : QObject(parent), m_ports(ports), m_links(links), m_naming(naming), m_worker(new QObject) {
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

PortScanner::~PortScanner() {
    m_thread.quit();
    m_thread.wait();
    // The thread has ended: its object can go from here. A result it posted to this object
    // after the wait began is dropped with this object.
    delete m_worker;
}

std::vector<ListedPort> PortScanner::scanNow() const {
    return listPorts(m_ports.ports(), m_links.links(), m_naming);
}

void PortScanner::requestScan() {
    if (m_scanning) {
        m_scanAgain = true;
        return;
    }
    m_scanning = true;
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            std::vector<ListedPort> found = scanNow();
            QMetaObject::invokeMethod(
                this,
                [this, found = std::move(found)]() mutable {
                    m_scanning = false;
                    m_latest = std::move(found);
                    emit scanned();
                    if (m_scanAgain) {
                        m_scanAgain = false;
                        requestScan();
                    }
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

}  // namespace ornak
