#pragma once
// Kills the emulated panel at a moment in the middle of a command: from another thread, once the
// panel's log holds `count` lines tagged `tag`, since the window's thread is then inside the
// command and cannot do it itself.

#include <string>
#include <thread>

#include "sim_process.h"

namespace ornak::test {

class PanelKiller {
public:
    PanelKiller(const SimProcess& panel, std::string tag, std::size_t count);
    ~PanelKiller();
    PanelKiller(const PanelKiller&) = delete;
    PanelKiller& operator=(const PanelKiller&) = delete;

    // Waits for the thread; true when it killed the panel.
    bool join();

private:
    std::thread m_thread;
    bool m_killed = false;
};

}  // namespace ornak::test
