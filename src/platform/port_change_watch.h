#pragma once
// When the serial ports may have changed, from the system's own notices: on Linux inotify (via
// QFileSystemWatcher) on /dev, /dev/serial and /dev/serial/by-id, where the kernel and udev add
// and remove an adapter's device and its stable name, and on the folders of mapped devices. A
// burst of notices (an adapter's node, then its links) is told once, a moment after it began.
// Windows tells no such thing to a program without a window procedure of its own: there the
// ports are looked at once a second instead.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "settings/port_list.h"

namespace ornak {

class PortChangeWatch : public QObject, public PortChangeSource {
    Q_OBJECT

public:
    // How long a burst of notices may run before it is told.
    static constexpr int kSettleMs = 200;
    // How often the ports are looked at where the system gives no notices.
    static constexpr int kPollMs = 1000;

    // systemFolders: where the system adds and removes serial devices (empty: none, such as on
    // Windows); pollMs: 0 for no clock.
    explicit PortChangeWatch(std::vector<std::string> systemFolders = defaultSystemFolders(),
                             int pollMs = defaultPollMs(), QObject* parent = nullptr);

    Ticket follow(const std::vector<std::string>& folders, std::function<void()> onChange) override;
    void stop(Ticket ticket) override;

    // The folders watched now (those that exist, or the nearest existing folder above them).
    QStringList watched() const;

    static std::vector<std::string> defaultSystemFolders();
    static int defaultPollMs();

private:
    void onNotice();
    void rewatch();

    std::vector<std::string> m_systemFolders;
    std::vector<std::string> m_folders;
    std::function<void()> m_onChange;
    Ticket m_ticket = 0;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_poll;
};

}  // namespace ornak
