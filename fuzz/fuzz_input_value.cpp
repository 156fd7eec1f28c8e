// Gives arbitrary numbers and texts to the five input settings. A match is only ever one of the
// two upper-case texts of the field, and only for 1, 0 and the four texts that name them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/input_value.h"

namespace {

struct FieldTexts {
    ornak::InputField field;
    const char* first;  // selected by 1
    const char* firstLower;
    const char* second;  // selected by 0
    const char* secondLower;
};

// clang-format off
constexpr FieldTexts kFields[] = {
    {ornak::InputField::InputType,      "NO",        "no",        "NC",     "nc"},
    {ornak::InputField::FaultType,      "MANUAL",    "manual",    "AUTO",   "auto"},
    {ornak::InputField::OutputType,     "BUZZER",    "buzzer",    "BELL",   "bell"},
    {ornak::InputField::OutputBoth,     "BOTH",      "both",      "SINGLE", "single"},
    {ornak::InputField::FaultIndicator, "INDICATOR", "indicator", "FAULT",  "fault"},
};
// clang-format on

std::optional<std::string_view> expectedFor(const FieldTexts& f, const ornak::InputValue& v) {
    if (const long long* number = std::get_if<long long>(&v)) {
        if (*number == 1) {
            return f.first;
        }
        if (*number == 0) {
            return f.second;
        }
        return std::nullopt;
    }
    const std::string& text = std::get<std::string>(v);
    if (text == f.first || text == f.firstLower) {
        return f.first;
    }
    if (text == f.second || text == f.secondLower) {
        return f.second;
    }
    return std::nullopt;
}

}  // namespace

// Input: byte 1 says whether the value is a number (the next 8 bytes; mostly -2 to 2) or a text
// (the rest). Every field is given the same value, so a text that one field takes and another
// must not is caught too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ornak::fuzz::Input in(data, size);
    const std::uint8_t choice = in.byte();
    ornak::InputValue value;
    if ((choice & 0x80U) != 0) {
        // Small numbers near 0 and 1 are the interesting ones; keep them likely.
        const std::uint64_t raw = in.u64();
        value = (choice & 0x40U) != 0 ? static_cast<long long>(raw)
                                      : static_cast<long long>(raw % 5) - 2;
    } else {
        value = in.rest();
    }
    for (const FieldTexts& f : kFields) {
        const std::optional<std::string_view> got = ornak::ParseInputValue(f.field, value);
        FUZZ_CHECK(got == expectedFor(f, value));
        if (got) {
            FUZZ_CHECK(*got == f.first || *got == f.second);
        }
    }
    return 0;
}
