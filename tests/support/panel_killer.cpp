// The killer's thread reads the panel's log every millisecond for at most five seconds. It
// cannot run the event loop, which belongs to the window's thread.

#include "panel_killer.h"

#include <signal.h>
#include <sys/types.h>

#include <chrono>

namespace ornak::test {

namespace {
constexpr int kPanelKillWaitMs = 5000;
}

PanelKiller::PanelKiller(const SimProcess& panel, std::string tag, std::size_t count) {
    const auto pid = static_cast<pid_t>(panel.processId());
    m_thread = std::thread([this, &panel, pid, tag = std::move(tag), count] {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kPanelKillWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            if (panel.log(tag).size() >= count) {
                m_killed = ::kill(pid, SIGKILL) == 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

PanelKiller::~PanelKiller() {
    join();
}

bool PanelKiller::join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_killed;
}

}  // namespace ornak::test
