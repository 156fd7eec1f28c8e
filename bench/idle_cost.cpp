// What the editor costs while nobody uses it: the main window shown on a real display (run it
// under xvfb-run), alone or with the Communication Setup dialog or the Line Monitor open, left
// idle for a while. Prints the process's CPU ticks (utime + stime of /proc/self/stat) and its
// threads' context switches over that time, the share of one core they make and the wake-ups a
// second.
//
//     xvfb-run -a build/dev/bench/bin/idle_cost setup 20
//
// Modes: bare, setup, monitor. The window uses a settings file of its own and keeps its port
// closed, as after a start with nothing plugged in.

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "ui/main_window/frm_main_config.h"

namespace {

using namespace ornak;

// utime + stime of this process, in clock ticks.
long long cpuTicks() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends at the last ')': state is field 3,
    // utime field 14 and stime field 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// Voluntary and involuntary context switches of every thread of this process.
long long contextSwitches() {
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:")) {
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
    }
    return total;
}

void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitExposed(QWidget& widget) {
    const QDeadlineTimer deadline(5000);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed())) {
        if (deadline.hasExpired()) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORNAK-01"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bare");
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const char* menuItem = mode == QLatin1String("setup")     ? "mnuComSetting"
                           : mode == QLatin1String("monitor") ? "mnuLineMonitor"
                                                              : nullptr;
    if (!menuItem && mode != QLatin1String("bare")) {
        std::fprintf(stderr, "usage: idle_cost [bare|setup|monitor] [seconds]\n");
        return 2;
    }

    QTemporaryDir dir;
    QSettingsStore store(dir.filePath(QStringLiteral("ORNAK-01.conf")));
    QtSerialPort port(store);
    frmMainConfig window(port, store);
    window.show();
    if (!waitExposed(window)) {
        std::fprintf(stderr, "the window was never exposed (run under xvfb-run)\n");
        return 1;
    }
    if (menuItem) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(menuItem));
        if (!action) {
            std::fprintf(stderr, "no menu item %s\n", menuItem);
            return 1;
        }
        action->trigger();
    }
    // Past the start-up's own work: the first paints, the dialog's first listing.
    runEventsFor(2000);

    const long long ticksBefore = cpuTicks();
    const long long switchesBefore = contextSwitches();
    runEventsFor(seconds * 1000);
    const long long ticks = cpuTicks() - ticksBefore;
    const long long switches = contextSwitches() - switchesBefore;
    const double perCore =
        100.0 * static_cast<double>(ticks) / (static_cast<double>(sysconf(_SC_CLK_TCK)) * seconds);
    std::printf("%s: %lld ticks in %d s (%.2f %% of a core), %.1f context switches/s\n",
                qPrintable(mode), ticks, seconds, perCore, static_cast<double>(switches) / seconds);
    return 0;
}
