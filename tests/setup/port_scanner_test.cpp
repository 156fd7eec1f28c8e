// The port list's scans on their worker thread: a change told while a scan runs is not lost,
// though the running scan looked before it.

#include "ui/setup/port_scanner.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <mutex>

namespace ornak {
namespace {

// Ports that are read at once and handed back only when the test opens the gate.
class GatedPorts : public PortEnumerator, public DeviceLinkSource {
public:
    std::vector<PortInfo> ports() const override {
        std::unique_lock<std::mutex> lock(m_mutex);
        std::vector<PortInfo> now = m_ports;
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        --m_waiting;
        return now;
    }
    std::vector<DeviceLink> links() const override { return {}; }

    void set(std::vector<PortInfo> ports) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ports = std::move(ports);
    }
    void waitForAScan() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_waiting > 0; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<PortInfo> m_ports;
    mutable int m_waiting = 0;
    bool m_open = false;
};

PortInfo port(const std::string& name) {
    return {name, "/dev/" + name, "", "", "", std::nullopt, std::nullopt};
}

TEST(PortScanner, AChangeToldWhileAScanRunsIsScannedAfterIt) {
    GatedPorts ports;
    ports.set({port("ttyS0")});
    PortScanner scanner(ports, ports, PortNaming::Posix);
    QSignalSpy scanned(&scanner, &PortScanner::scanned);
    scanner.requestScan();
    ports.waitForAScan();  // it has looked: ttyS0 alone
    ports.set({port("ttyS0"), port("ttyUSB0")});
    scanner.requestScan();
    scanner.requestScan();
    ports.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanned.count() == 2; }, 3000));
    ASSERT_EQ(scanner.latest().size(), 2u);
    EXPECT_EQ(scanner.latest()[1].info.portName, "ttyUSB0");
    QTest::qWait(50);
    EXPECT_EQ(scanned.count(), 2) << "the requests during the scan make one more scan, no more";
}

}  // namespace
}  // namespace ornak
