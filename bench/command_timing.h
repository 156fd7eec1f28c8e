#pragma once
// Times the editor's commands from the command to its completion box, against the emulated
// panel with pacing off, as a ratio to the protocol's own pauses: a write waits 250 + 250 ms
// between its frames and 500 ms in the receive event (1.0 s), a read 500 ms (0.5 s). Everything
// above 1.0 is the editor's and the line's own cost. Shared by the benchmarks of the link alone
// and of the link watched by the line monitor.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include "link/link.h"
#include "platform/qsettings_store.h"
#include "serial_link_host.h"
#include "settings/settings_keys.h"
#include "sim_process.h"
#include "wait_until.h"

namespace ornak::bench {

constexpr double kWritePausesS = 1.0;
constexpr double kReadPausesS = 0.5;
constexpr int kReplyTimeoutMs = 5000;

// The emulated panel on a pseudo-terminal and the link on the real serial adapter.
struct CommandBench {
    QTemporaryDir dir;
    QString link = dir.filePath(QStringLiteral("panel"));
    // The real settings adapter, on a file of its own.
    QSettingsStore store{dir.filePath(QStringLiteral("settings.conf"))};
    test::SimProcess sim;
    std::unique_ptr<test::SerialLinkRig> rig;

    bool start(benchmark::State& state) {
        settings::kPortDevices.write(store, 1, link.toStdString());
        if (!sim.start({QStringLiteral("--no-pacing")}, link)) {
            state.SkipWithError(sim.error().toUtf8().constData());
            return false;
        }
        rig = std::make_unique<test::SerialLinkRig>(store);
        return true;
    }

    // Runs the command and returns the seconds until its box, or a negative value when
    // another box (or none) was shown.
    template <typename Command>
    double timeCommand(Command command, const char* completion) {
        using Clock = std::chrono::steady_clock;
        const std::size_t before = rig->host.m_messages.size();
        const Clock::time_point start = Clock::now();
        command(rig->link);
        if (!rig->waitForMessages(before + 1, kReplyTimeoutMs)) {
            return -1;
        }
        const test::ShownMessage& shown = rig->host.m_messages[before];
        if (shown.text != completion) {
            return -1;
        }
        return std::chrono::duration<double>(shown.shownAt - start).count();
    }
};

// Times the command in every iteration on a started bench and reports the mean and the worst
// ratio to the pauses. Between two commands the event loop runs for settleMs, untimed, as it
// does while a user reads and closes the completion box.
template <typename Command>
void measureCommand(benchmark::State& state, CommandBench& bench, Command command,
                    const char* completion, double pauses, int settleMs = 0) {
    // The first command also opens the port; the figure is for a port already open.
    if (bench.timeCommand(command, completion) < 0) {
        state.SkipWithError("the panel did not answer the first command");
        return;
    }
    double sumRatio = 0;
    double worstRatio = 0;
    for (auto _ : state) {
        const double seconds = bench.timeCommand(command, completion);
        if (seconds < 0) {
            state.SkipWithError("the command did not complete");
            return;
        }
        state.SetIterationTime(seconds);
        sumRatio += seconds / pauses;
        worstRatio = std::max(worstRatio, seconds / pauses);
        if (settleMs > 0) {
            test::runEvents(settleMs);
        }
    }
    state.counters["ratio"] = benchmark::Counter(sumRatio, benchmark::Counter::kAvgIterations);
    state.counters["worst_ratio"] = worstRatio;
}

// The body of a benchmark program's main, once its application object exists.
inline int runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline void writeConfig(Link& link) {
    link.WriteConfig();
}
inline void readConfig(Link& link) {
    link.ReadConfig();
}

}  // namespace ornak::bench
