#pragma once
// A port enumeration and a /dev/serial/by-id listing that a test (or the screenshot tool) sets
// by hand: adapters are plugged and pulled by changing the lists. The dialog asks them from its
// worker thread, so every access is under a lock.

#include <mutex>
#include <vector>

#include "settings/port_list.h"

namespace ornak::testing {

class FakePortSources : public PortEnumerator, public DeviceLinkSource {
public:
    std::vector<PortInfo> ports() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_asked;
        return m_ports;
    }
    std::vector<DeviceLink> links() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_links;
    }

    void set(std::vector<PortInfo> ports, std::vector<DeviceLink> links = {}) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ports = std::move(ports);
        m_links = std::move(links);
    }
    int asked() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_asked;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<PortInfo> m_ports;
    std::vector<DeviceLink> m_links;
    mutable int m_asked = 0;
};

}  // namespace ornak::testing
