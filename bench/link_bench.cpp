// How long the editor takes from a command to its completion box, against the emulated panel
// with pacing off, as a ratio to the protocol's own pauses (see command_timing.h).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "command_timing.h"

namespace {

using namespace ornak::bench;

void BM_WriteToCompletion(benchmark::State& state) {
    CommandBench bench;
    if (bench.start(state)) {
        measureCommand(state, bench, writeConfig, "DOWNLOAD COMPLETED", kWritePausesS);
    }
}
BENCHMARK(BM_WriteToCompletion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadToCompletion(benchmark::State& state) {
    CommandBench bench;
    if (bench.start(state)) {
        measureCommand(state, bench, readConfig, "UPLOAD COMPLETED", kReadPausesS);
    }
}
BENCHMARK(BM_ReadToCompletion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return ornak::bench::runBenchmarks(argc, argv);
}
