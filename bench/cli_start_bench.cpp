// ornak-cli's start-up beside a bare QCoreApplication program (bare_core_app.cpp): each
// iteration runs the bare program and then ornak-cli with one command line, from the spawn to
// the exit, so that both see the same load of the machine. Counters: the median times and
// "ratio", the median of ornak-cli's over the median of the bare program's. Every command but
// report should stay within 1.5. "ports" is also set beside the bare program doing its work
// (asking Qt for the serial ports), which costs far more than the start-up.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from the spawn to the exit of argv, or a negative value when it failed.
double timeRun(std::vector<std::string> argv) {
    std::vector<char*> words;
    for (std::string& word : argv) {
        words.push_back(word.data());
    }
    words.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void startUp(benchmark::State& state, std::vector<std::string> arguments,
             const std::vector<std::string>& yardstick = {ORNAK_BARE_PATH}) {
    arguments.insert(arguments.begin(), ORNAK_CLI_PATH);
    std::vector<double> bare;
    std::vector<double> cli;
    for (auto _ : state) {
        const double b = timeRun(yardstick);
        const double c = timeRun(arguments);
        if (b < 0 || c < 0) {
            state.SkipWithError("a program did not end with status 0");
            return;
        }
        bare.push_back(b);
        cli.push_back(c);
        state.SetIterationTime(c);
    }
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["cli_ms"] = median(cli) * 1e3;
    state.counters["ratio"] = median(cli) / median(bare);
}

void BM_CliHelp(benchmark::State& state) {
    startUp(state, {"--help"});
}
void BM_CliFingerprint(benchmark::State& state) {
    startUp(state, {"fingerprint", ORNAK_EXAMPLE_FILE});
}
void BM_CliPorts(benchmark::State& state) {
    startUp(state, {"ports"});
}
void BM_CliPortsBesideBarePorts(benchmark::State& state) {
    startUp(state, {"ports"}, {ORNAK_BARE_PATH, "ports"});
}
// The one command that loads the report module and Qt Gui; for comparison only.
void BM_CliReport(benchmark::State& state) {
    startUp(state, {"report", ORNAK_EXAMPLE_FILE, "-o", "/dev/null"});
}

constexpr int kRuns = 200;
BENCHMARK(BM_CliHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
BENCHMARK(BM_CliFingerprint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
BENCHMARK(BM_CliPorts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRuns);
BENCHMARK(BM_CliPortsBesideBarePorts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRuns);
BENCHMARK(BM_CliReport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
