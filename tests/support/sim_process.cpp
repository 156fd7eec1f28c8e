// The simulator run as a child process: its standard output (device path, then the log) goes to
// a file in a temporary folder, which the tests read line by line.

#include "sim_process.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "wait_until.h"

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace ornak::test {

namespace {

constexpr int kStartTimeoutMs = 5000;

bool hexByte(const std::string& token, std::uint8_t& value) {
    if (token.size() != 2 || !std::isxdigit(static_cast<unsigned char>(token[0])) ||
        !std::isxdigit(static_cast<unsigned char>(token[1]))) {
        return false;
    }
    value = static_cast<std::uint8_t>(std::stoi(token, nullptr, 16));
    return true;
}

}  // namespace

QString SimProcess::program() {
    return QStringLiteral(ORNAK_PANEL_SIM_PATH);
}

SimProcess::SimProcess() : m_logPath(m_dir.filePath(QStringLiteral("sim.log"))) {}

SimProcess::~SimProcess() {
    kill();
}

bool SimProcess::start(const QStringList& options, const QString& linkPath) {
    QStringList args = options;
    if (!linkPath.isEmpty()) {
        args << QStringLiteral("--link") << linkPath;
    }
    QFile::remove(m_logPath);
    m_device.clear();
    m_linkPath = linkPath;
    m_process.setStandardOutputFile(m_logPath);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test that dies (a crash, the runner's time-out) must not leave its panel behind: the
    // panel would keep the test's error output open and the runner waiting for it. SIGTERM,
    // so that the panel also takes its --link symlink away. A test that died before the panel
    // asked for the signal has already left it to another parent.
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            ::_exit(1);
        }
    });
#endif
    m_process.start(program(), args);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(program(), m_process.errorString());
        return false;
    }
    // The device path is the first whole line of the log.
    const auto firstLine = [this] {
        QFile file(m_logPath);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray first = file.readLine();
            if (first.endsWith('\n')) {
                m_device = QString::fromLocal8Bit(first.trimmed());
            }
        }
        return !m_device.isEmpty();
    };
    waitUntil([&] { return firstLine() || !running(); }, kStartTimeoutMs);
    if (firstLine()) {
        return true;
    }
    m_error = running() ? QStringLiteral("the simulator printed no device path")
                        : QStringLiteral("the simulator ended at once (exit code %1)")
                              .arg(m_process.exitCode());
    return false;
}

bool SimProcess::running() const {
    return m_process.state() != QProcess::NotRunning;
}

void SimProcess::kill() {
    if (running()) {
        m_process.kill();
        m_process.waitForFinished(kStartTimeoutMs);
        parkLink();
    }
}

void SimProcess::parkLink() const {
    if (m_linkPath.isEmpty() || !QFileInfo(m_linkPath).isSymLink()) {
        return;
    }
    // Replaced in one step, as the panel itself replaces an old link.
    const QByteArray link = QFile::encodeName(m_linkPath);
    const QByteArray temp = link + ".gone";
    const QByteArray gone = QFile::encodeName(m_dir.filePath(QStringLiteral("vanished-device")));
    ::unlink(temp.constData());
    if (::symlink(gone.constData(), temp.constData()) != 0 ||
        std::rename(temp.constData(), link.constData()) != 0) {
        // Without a link the port still names no device.
        ::unlink(temp.constData());
        QFile::remove(m_linkPath);
    }
}

bool SimProcess::terminate() {
    if (!running()) {
        return false;
    }
    m_process.terminate();
    return m_process.waitForFinished(kStartTimeoutMs) &&
           m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

std::vector<SimLogLine> SimProcess::log() const {
    std::vector<SimLogLine> lines;
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return lines;
    }
    file.readLine();  // the device path
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        if (!raw.endsWith('\n')) {
            break;  // still being written
        }
        std::istringstream in(raw.toStdString());
        SimLogLine line;
        in >> line.seconds >> line.tag;
        std::string token;
        std::uint8_t value = 0;
        while (in >> token && hexByte(token, value)) {
            line.bytes.push_back(value);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<SimLogLine> SimProcess::log(const std::string& tag) const {
    std::vector<SimLogLine> all = log();
    std::vector<SimLogLine> tagged;
    for (SimLogLine& line : all) {
        if (line.tag == tag) {
            tagged.push_back(std::move(line));
        }
    }
    return tagged;
}

bool SimProcess::waitForLines(const std::string& tag, std::size_t count, int timeoutMs) const {
    return waitUntil([&] { return log(tag).size() >= count; }, timeoutMs);
}

}  // namespace ornak::test
