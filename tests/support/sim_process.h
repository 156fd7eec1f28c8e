#pragma once
// ornak-panel-sim as a child process on a pseudo-terminal, and its log. Tests of the serial
// adapter, the link over it and the whole window share it, as do the benchmarks.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "protocol/bytes.h"

namespace ornak::test {

// One line of the simulator's log: "<seconds> <tag> <hex bytes> [(note)]".
struct SimLogLine {
    double seconds = 0;
    std::string tag;  // RX, TX, RX-IGNORED, RX-SKIP, STORED, NOTE
    Bytes bytes;
};

class SimProcess {
public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the simulator with these options (plus --link linkPath when given) and waits
    // until it has printed its device path. False, with the reason in error(), otherwise.
    bool start(const QStringList& options, const QString& linkPath = {});
    QString devicePath() const { return m_device; }
    QString error() const { return m_error; }
    bool running() const;
    qint64 processId() const { return m_process.processId(); }
    // SIGKILL: the device vanishes at once, the --link symlink stays behind. It is pointed at
    // a path that never exists: the system soon gives the freed pseudo-terminal's number to
    // another program, and a test must not reach someone else's device through the old link.
    void kill();
    // SIGTERM: the simulator ends cleanly and removes its symlink.
    bool terminate();

    std::vector<SimLogLine> log() const;
    std::vector<SimLogLine> log(const std::string& tag) const;
    // Runs the event loop until the log holds count lines with this tag, or timeoutMs passed.
    bool waitForLines(const std::string& tag, std::size_t count, int timeoutMs) const;

    static QString program();

private:
    void parkLink() const;

    QTemporaryDir m_dir;
    QString m_logPath;
    QString m_linkPath;
    QProcess m_process;
    QString m_device;
    QString m_error;
};

}  // namespace ornak::test
