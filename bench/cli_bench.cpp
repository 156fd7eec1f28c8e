// "ornak-cli write FILE --verify" against the emulated panel, as a whole process from its start
// to its exit, as a ratio to the protocol's own pauses: 250 + 250 ms between the write frames,
// 500 ms in the receive event of the acknowledge and 500 ms in that of the read-back (1.5 s).
// Everything above 1.0 is the program's start, its port, its end and the line.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "sim_process.h"

namespace {

constexpr double kWriteAndReadBackPausesS = 1.5;
constexpr int kRunLimitMs = 20'000;

// A new configuration at address 1, the panel's own.
constexpr const char* kConfiguration = R"({
  "format": "ORNAK-01 configuration", "version": 1, "pointCount": 64, "flashRateMs": 250,
  "autoAcknowledge": {"enabled": true, "seconds": 30}, "ringback": {"enabled": false, "minutes": 1},
  "currentAddress": "1",
  "inputs": [)";

QByteArray configurationFile() {
    QByteArray text(kConfiguration);
    for (int n = 1; n <= 64; ++n) {
        text += QByteArray(n == 1 ? "" : ",") + "{\"input\": " + QByteArray::number(n) +
                ", \"contact\": \"" + (n % 2 == 0 ? "NC" : "NO") +
                "\", \"reset\": \"MANUAL\", \"sounder\": \"BELL\", \"use\": \"SINGLE\", "
                "\"mode\": \"ALARM\", \"delay\": 0.4}";
    }
    return text + "]}\n";
}

// Seconds from the start of ornak-cli to its exit, or a negative value when it failed.
double timeVerifiedWrite(const QString& file, const QString& device, const QString& config) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(ORNAK_CLI_PATH),
                  {QStringLiteral("write"), file, QStringLiteral("--verify"),
                   QStringLiteral("--device"), device});
    if (!process.waitForFinished(kRunLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return -1;
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// state.range(0): 1 for a panel that paces its answers at 9600 baud, 0 for one that does not.
void BM_CliVerifiedWrite(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("panel.ornak"));
    const QString link = dir.filePath(QStringLiteral("panel"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(configurationFile()) < 0) {
        state.SkipWithError("cannot write the configuration file");
        return;
    }
    out.close();
    ornak::test::SimProcess sim;
    const QStringList options =
        state.range(0) != 0 ? QStringList{} : QStringList{QStringLiteral("--no-pacing")};
    if (!sim.start(options, link)) {
        state.SkipWithError(sim.error().toUtf8().constData());
        return;
    }
    double sumRatio = 0;
    double worstRatio = 0;
    for (auto _ : state) {
        const double seconds = timeVerifiedWrite(file, link, dir.path());
        if (seconds < 0) {
            state.SkipWithError("ornak-cli write --verify did not end with status 0");
            return;
        }
        state.SetIterationTime(seconds);
        sumRatio += seconds / kWriteAndReadBackPausesS;
        worstRatio = std::max(worstRatio, seconds / kWriteAndReadBackPausesS);
    }
    state.counters["ratio"] = benchmark::Counter(sumRatio, benchmark::Counter::kAvgIterations);
    state.counters["worst_ratio"] = worstRatio;
}
BENCHMARK(BM_CliVerifiedWrite)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
