// Reads arbitrary bytes as the CSV of the inputs: either a refusal naming a line and column,
// or 64 inputs with delays in range or none, whose export imports back equal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/inputs_csv.h"
#include "fuzz/fuzz_support.h"
#include "model/value_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ornak::CsvReadResult result = ornak::readInputsCsv(bytes);
    if (!result.ok()) {
        FUZZ_CHECK(result.refusal.line >= 1);
        FUZZ_CHECK(result.refusal.column >= 1);
        FUZZ_CHECK(!result.refusal.reason.empty());
        return 0;
    }
    for (const ornak::InputSetting& input : *result.inputs) {
        FUZZ_CHECK(input.delay == -1 ||
                   ornak::isListIndex(input.delay, ornak::InputDelayList::kCount));
    }
    const std::string exported = ornak::writeInputsCsv(*result.inputs);
    const ornak::CsvReadResult again = ornak::readInputsCsv(exported);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again.inputs == *result.inputs);
    FUZZ_CHECK(ornak::writeInputsCsv(*again.inputs) == exported);
    return 0;
}
