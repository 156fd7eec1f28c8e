// ornak-panel-sim: an emulated ORNAK-01 panel on a pseudo-terminal. Prints the device path
// first, then one line per frame received or sent. The panel logic is PanelSim; this file
// only moves bytes between it and the pseudo-terminal, paced as a 9600-baud line (line_pacing.h).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "panel-sim/line_pacing.h"
#include "panel-sim/panel_sim.h"
#include "panel-sim/sim_line.h"
#include "panel-sim/sim_options.h"
#include "program/program_text.h"

namespace {

using namespace ornak;
using namespace ornak::sim;

// Silence after which bytes waiting for the rest of a frame are noise: the editor sends each
// frame in one piece.
constexpr auto kFrameSilence = std::chrono::milliseconds(100);

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "ornak-panel-sim: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

bool setNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void writeStateFile(const std::string& path, const ConfigBlock& block) {
    const std::string temp = path + ".tmp";
    FILE* file = std::fopen(temp.c_str(), "w");
    if (file == nullptr) {
        std::fprintf(stderr, "ornak-panel-sim: cannot write %s: %s\n", temp.c_str(),
                     std::strerror(errno));
        return;
    }
    const std::string hex = toHex(Bytes(block.begin(), block.end())) + "\n";
    const bool written = std::fwrite(hex.data(), 1, hex.size(), file) == hex.size();
    if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "ornak-panel-sim: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
    }
}

// Points linkPath at the device; an old symlink there (a simulator that was killed) is
// replaced, anything else is left alone.
void makeLink(const std::string& linkPath, const std::string& device) {
    struct stat st {};
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            fail("--link " + linkPath + " exists and is not a symlink");
        }
    }
    const std::string temp = linkPath + ".new";
    unlink(temp.c_str());
    if (symlink(device.c_str(), temp.c_str()) != 0 || rename(temp.c_str(), linkPath.c_str()) != 0) {
        fail("cannot create --link " + linkPath);
    }
}

void removeLink(const std::string& linkPath, const std::string& device) {
    char target[4096];
    const ssize_t n = readlink(linkPath.c_str(), target, sizeof target - 1);
    // A newer simulator may have taken the path over: leave its link.
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == device) {
        unlink(linkPath.c_str());
    }
}

// The pseudo-terminal the panel answers on: the master side is ours, and the device is held
// open as well.
struct Terminal {
    int master = -1;
    int slave = -1;
    std::string device;
};

void catchSignals() {
    if (pipe(g_signalPipe) != 0 || !setNonBlocking(g_signalPipe[0]) ||
        !setNonBlocking(g_signalPipe[1])) {
        fail("pipe");
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

Terminal openTerminal() {
    Terminal t;
    t.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || grantpt(t.master) != 0 || unlockpt(t.master) != 0) {
        fail("cannot create a pseudo-terminal");
    }
    const char* name = ptsname(t.master);
    if (name == nullptr) {
        fail("ptsname");
    }
    t.device = name;
    // Holding the device open ourselves keeps the pseudo-terminal alive while the editor
    // closes and reopens it; otherwise the master side reports EIO and hang-ups until then.
    t.slave = open(t.device.c_str(), O_RDWR | O_NOCTTY);
    if (t.slave < 0) {
        fail("cannot open " + t.device);
    }
    termios tio{};
    if (tcgetattr(t.slave, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        tcsetattr(t.slave, TCSANOW, &tio);
    }
    if (!setNonBlocking(t.master)) {
        fail("fcntl");
    }
    return t;
}

// The panel on the line: bytes read from the terminal go to the panel, its events to the log,
// the state file and the line's queue of answers.
class PanelOnLine {
public:
    PanelOnLine(const SimOptions& options, int master)
        : m_options(options), m_master(master), m_panel(options.panel), m_line(options, master) {}

    // Until SIGTERM or SIGINT.
    void run() {
        for (;;) {
            bool wantWrite = false;
            pollfd fds[2] = {{m_master, 0, 0}, {g_signalPipe[0], POLLIN, 0}};
            const int timeout = nextTimeout(wantWrite);
            fds[0].events = static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
            if (poll(fds, 2, timeout) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                fail("poll");
            }
            if ((fds[1].revents & POLLIN) != 0) {
                return;
            }
            take(fds[0].revents);
        }
    }

private:
    // How long poll may wait: until the line has more to send or a partial frame goes stale.
    int nextTimeout(bool& wantWrite) {
        int timeout = m_line.service(wantWrite);
        if (m_panel.hasPartial()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                                  m_lastReceived + kFrameSilence - Clock::now())
                                  .count();
            const int flushIn = static_cast<int>(std::max<long long>(left, 0));
            timeout = timeout < 0 ? flushIn : std::min(timeout, flushIn);
        }
        return timeout;
    }

    void take(short revents) {
        if ((revents & POLLIN) != 0) {
            std::uint8_t buffer[4096];
            const ssize_t n = read(m_master, buffer, sizeof buffer);
            if (n > 0) {
                m_lastReceived = Clock::now();
                m_line.startFlood();
                report(m_panel.feed(Bytes(buffer, buffer + n)));
            }
        } else if ((revents & (POLLHUP | POLLERR)) != 0) {
            // Not expected while we hold the device open; never spin on it.
            usleep(10'000);
        }
        if (m_panel.hasPartial() && Clock::now() - m_lastReceived >= kFrameSilence) {
            report(m_panel.flushPartial());
        }
    }

    void report(const std::vector<PanelEvent>& events) {
        for (const PanelEvent& e : events) {
            switch (e.kind) {
                case PanelEvent::Kind::Received:
                    m_line.log("RX", toHex(e.bytes));
                    break;
                case PanelEvent::Kind::Ignored:
                    m_line.log("RX-IGNORED", toHex(e.bytes) + " (" + e.note + ")");
                    break;
                case PanelEvent::Kind::Skipped:
                    m_line.log("RX-SKIP", toHex(e.bytes));
                    break;
                case PanelEvent::Kind::Answer:
                    m_line.queueAnswer(e.bytes);
                    break;
                case PanelEvent::Kind::Stored:
                    m_line.log("STORED", e.note);
                    if (!m_options.statePath.empty()) {
                        writeStateFile(m_options.statePath, m_panel.block());
                    }
                    break;
            }
        }
    }

    const SimOptions& m_options;
    int m_master;
    PanelSim m_panel;
    Line m_line;
    Clock::time_point m_lastReceived = Clock::now();
};

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s", kSimProgram, parsed.error.c_str(),
                     tryHelpLine(kSimProgram).c_str());
        return 2;
    }
    const SimOptions& options = *parsed.options;
    if (options.help || options.version) {
        std::fputs((options.help ? usageText() : versionText(kSimProgram)).c_str(), stdout);
        return 0;
    }

    catchSignals();
    const Terminal terminal = openTerminal();
    if (!options.linkPath.empty()) {
        makeLink(options.linkPath, terminal.device);
    }
    std::printf("%s\n", terminal.device.c_str());
    std::fflush(stdout);

    PanelOnLine(options, terminal.master).run();

    if (!options.linkPath.empty()) {
        removeLink(options.linkPath, terminal.device);
    }
    close(terminal.slave);
    close(terminal.master);
    return 0;
}
