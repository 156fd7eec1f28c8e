// What the line monitor costs: the write's and the read's time, as a ratio to the protocol's
// pauses (command_timing.h), with the monitor's window open over 10,000 lines and following
// the traffic (and the traffic log registered, off), and without either; and the memory the
// monitor holds with 10,000 lines and after 100,000 events fed through its table.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "command_timing.h"
#include "logging/link_log.h"
#include "ui/line_monitor/line_monitor.h"
#include "ui/line_monitor/line_monitor_window.h"

#ifdef __linux__
#include <unistd.h>

#include <fstream>
#endif

namespace {

using namespace ornak;
using namespace ornak::bench;

// The traffic of a write and a read: eleven lines.
void feedSession(LinkObserver& observer) {
    static const Bytes kFrames[] = {Bytes(51, 0x21), Bytes(35, 0x22), Bytes(41, 0x23)};
    static const Bytes kAck = {0x01, 0x21, 0xC0, 0x38};
    static const Bytes kRequest = {0xAA, 0x20, 0x7E, 0xC8};
    static const Bytes kReply(117, 0x01);
    for (const Bytes& frame : kFrames) {
        observer.frameSent(frame);
    }
    observer.transferStarted(Transfer::Write);
    observer.bytesReceived(kAck, "1");
    observer.transferCompleted(Transfer::Write);
    observer.frameSent(kRequest);
    observer.transferStarted(Transfer::Read);
    observer.bytesReceived(kReply, "1");
    observer.transferCompleted(Transfer::Read);
    observer.transferTimedOut(Transfer::Read, 4);
}

void feedLines(LinkObserver& observer, int lines) {
    constexpr int kLinesPerSession = 11;
    for (int n = 0; n < lines; n += kLinesPerSession) {
        feedSession(observer);
    }
}

// The monitor as the editor holds it, its window shown over a full log.
struct Watching {
    QWidget owner;
    LineMonitor monitor{&owner};
    LinkLog log;

    explicit Watching(Link& link) {
        link.addObserver(monitor.observer());
        link.addObserver(log);
        feedLines(monitor.observer(), static_cast<int>(TrafficLog::kDefaultCapacity));
        monitor.showWindow();
        QApplication::processEvents();
    }
};

// A completion box is read and closed in this time at the quickest; the event loop runs meanwhile,
// with or without the monitor.
constexpr int kBoxOpenMs = 300;

template <typename Command>
void timeWithOrWithoutMonitor(benchmark::State& state, Command command, const char* completion,
                              double pauses) {
    CommandBench bench;
    if (!bench.start(state)) {
        return;
    }
    std::unique_ptr<Watching> watching;
    if (state.range(0) != 0) {
        watching = std::make_unique<Watching>(bench.rig->link);
    }
    measureCommand(state, bench, command, completion, pauses, kBoxOpenMs);
    if (watching) {
        state.counters["rows"] = watching->monitor.model().rowCount();
    }
}

void BM_Write(benchmark::State& state) {
    timeWithOrWithoutMonitor(state, writeConfig, "DOWNLOAD COMPLETED", kWritePausesS);
}
BENCHMARK(BM_Write)
    ->ArgName("monitor")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Read(benchmark::State& state) {
    timeWithOrWithoutMonitor(state, readConfig, "UPLOAD COMPLETED", kReadPausesS);
}
BENCHMARK(BM_Read)
    ->ArgName("monitor")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Resident memory of the process in kB, 0 where it cannot be read.
double residentKb() {
#ifdef __linux__
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (statm >> pages >> resident) {
        return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024;
    }
#endif
    return 0;
}

// Events fed through the recorder with the window shown and its table refreshed as it goes.
void BM_MonitorMemory(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    for (auto _ : state) {
        QWidget owner;
        LineMonitor monitor(&owner);
        monitor.showWindow();
        QApplication::processEvents();
        const double before = residentKb();
        constexpr int kEventsPerRefresh = 1000;
        for (int n = 0; n < events; n += kEventsPerRefresh) {
            feedLines(monitor.observer(), std::min(kEventsPerRefresh, events - n));
            monitor.model().refresh();
            QApplication::processEvents();
        }
        state.counters["lines"] = static_cast<double>(monitor.log().size());
        state.counters["rows"] = monitor.model().rowCount();
        state.counters["log_kB"] = static_cast<double>(monitor.log().byteCount()) / 1024;
        state.counters["rss_growth_kB"] = residentKb() - before;
    }
}
BENCHMARK(BM_MonitorMemory)
    ->ArgName("events")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    return ornak::bench::runBenchmarks(argc, argv);
}
