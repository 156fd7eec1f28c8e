// Undo memory per step: what an undo step holds for a single click and for a bulk command, as
// the editor model reports the change, beside the whole document that every step held when the
// history kept one snapshot per step. The counters are bytes per step; the time is that of the
// operation with its change.

#include <benchmark/benchmark.h>

#include "editor/editor_model.h"

namespace ornak {
namespace {

void reportStep(benchmark::State& state, const EditorOutcome& outcome) {
    state.counters["step_bytes"] = static_cast<double>(outcome.change.bytesHeld());
    state.counters["whole_document_bytes"] = static_cast<double>(sizeof(Document));
}

void BM_UndoStepOfASingleClick(benchmark::State& state) {
    EditorModel model;
    EditorOutcome outcome;
    bool nc = true;
    for (auto _ : state) {
        outcome = model.clickRowControl(5, nc ? RowControl::Nc : RowControl::No);
        nc = !nc;
        benchmark::DoNotOptimize(outcome);
    }
    reportStep(state, outcome);
}
BENCHMARK(BM_UndoStepOfASingleClick);

void BM_UndoStepOfABulkCommand(benchmark::State& state) {
    EditorModel model;
    EditorOutcome outcome;
    bool all = true;
    for (auto _ : state) {
        outcome = model.bulk(all ? BulkCommand::BothAll : BulkCommand::BothNon);
        all = !all;
        benchmark::DoNotOptimize(outcome);
    }
    reportStep(state, outcome);
}
BENCHMARK(BM_UndoStepOfABulkCommand);

}  // namespace
}  // namespace ornak

BENCHMARK_MAIN();
