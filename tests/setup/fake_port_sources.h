#pragma once
// A port enumeration and a /dev/serial/by-id listing that a test (or the screenshot tool) sets
// by hand: adapters are plugged and pulled by changing the lists, and the follower is told of
// each change as the system would tell it. The dialog asks the lists from its worker thread, so
// every access to them is under a lock.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "settings/port_list.h"

namespace ornak::testing {

class FakePortSources : public PortEnumerator, public DeviceLinkSource, public PortChangeSource {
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

    Ticket follow(const std::vector<std::string>& folders,
                  std::function<void()> onChange) override {
        m_followedFolders = folders;
        m_onChange = std::move(onChange);
        return ++m_ticket;
    }
    void stop(Ticket ticket) override {
        if (ticket == m_ticket) {
            m_onChange = nullptr;
        }
    }

    // Changes the lists and tells the follower, as the system tells of a plugged adapter.
    void set(std::vector<PortInfo> ports, std::vector<DeviceLink> links = {}) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ports = std::move(ports);
            m_links = std::move(links);
        }
        tellChange();
    }
    void tellChange() const {
        if (m_onChange) {
            m_onChange();
        }
    }
    bool followed() const { return static_cast<bool>(m_onChange); }
    const std::vector<std::string>& followedFolders() const { return m_followedFolders; }
    int asked() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_asked;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<PortInfo> m_ports;
    std::vector<DeviceLink> m_links;
    mutable int m_asked = 0;
    std::function<void()> m_onChange;
    std::vector<std::string> m_followedFolders;
    Ticket m_ticket = 0;
};

}  // namespace ornak::testing
