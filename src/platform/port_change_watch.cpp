// The system's notices of serial devices coming and going, coalesced into one call per burst.

#include "platform/port_change_watch.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace ornak {

namespace {

// The folder itself when it exists, else the nearest folder above it that does: watching that
// one tells when the folder is made.
QString existingFolderFor(const QString& folder) {
    QString path = QDir::cleanPath(folder);
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path) {
            return {};
        }
        path = parent;
    }
    return path;
}

}  // namespace

std::vector<std::string> PortChangeWatch::defaultSystemFolders() {
#ifdef _WIN32
    return {};
#else
    return {"/dev", "/dev/serial", kStableLinkDirectory};
#endif
}

int PortChangeWatch::defaultPollMs() {
#ifdef _WIN32
    return kPollMs;
#else
    return 0;
#endif
}

PortChangeWatch::PortChangeWatch(std::vector<std::string> systemFolders, int pollMs,
                                 QObject* parent)
    : QObject(parent), m_systemFolders(std::move(systemFolders)) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    m_poll.setInterval(pollMs);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &PortChangeWatch::onNotice);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // A folder may have come or gone with the change: watch what exists now.
        rewatch();
        if (m_onChange) {
            m_onChange();
        }
    });
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (m_onChange) {
            m_onChange();
        }
    });
}

PortChangeSource::Ticket PortChangeWatch::follow(const std::vector<std::string>& folders,
                                                 std::function<void()> onChange) {
    m_folders = folders;
    m_onChange = std::move(onChange);
    rewatch();
    if (m_poll.interval() > 0) {
        m_poll.start();
    }
    return ++m_ticket;
}

void PortChangeWatch::stop(Ticket ticket) {
    if (ticket != m_ticket) {
        return;
    }
    m_onChange = nullptr;
    m_settle.stop();
    m_poll.stop();
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty()) {
        m_watcher.removePaths(watched);
    }
}

QStringList PortChangeWatch::watched() const {
    return m_watcher.directories();
}

void PortChangeWatch::onNotice() {
    // The first notice of a burst starts the wait; the rest fall into it.
    if (m_onChange && !m_settle.isActive()) {
        m_settle.start();
    }
}

void PortChangeWatch::rewatch() {
    QStringList wanted;
    auto want = [&wanted](const std::string& folder) {
        const QString existing = existingFolderFor(QString::fromStdString(folder));
        if (!existing.isEmpty() && !wanted.contains(existing)) {
            wanted << existing;
        }
    };
    for (const std::string& folder : m_systemFolders) {
        want(folder);
    }
    for (const std::string& folder : m_folders) {
        want(folder);
    }
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!wanted.contains(folder)) {
            gone << folder;
        }
    }
    QStringList added;
    for (const QString& folder : wanted) {
        if (!watched.contains(folder)) {
            added << folder;
        }
    }
    if (!gone.isEmpty()) {
        m_watcher.removePaths(gone);
    }
    if (!added.isEmpty()) {
        m_watcher.addPaths(added);
    }
}

}  // namespace ornak
