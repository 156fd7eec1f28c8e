/*
 * Finds the row of texts for the field, then matches the number or text against it and returns the
 * row's upper-case text, which points to a literal and outlives the call.
 */
#include "model/input_value.h"

namespace ornak {

namespace {

struct FieldTexts {
    std::string_view one;  // selected by number 1, "X" or "x"
    std::string_view oneLower;
    std::string_view zero;  // selected by number 0
    std::string_view zeroLower;
};

// clang-format off
FieldTexts textsOf(InputField field) {
    switch (field) {
        case InputField::InputType:      return {"NO", "no", "NC", "nc"};
        case InputField::FaultType:      return {"MANUAL", "manual", "AUTO", "auto"};
        case InputField::OutputType:     return {"BUZZER", "buzzer", "BELL", "bell"};
        // From here number 1 picks the second enumerator, Both or Indicator, while in the rows
        // above it picks the first.
        case InputField::OutputBoth:     return {"BOTH", "both", "SINGLE", "single"};
        case InputField::FaultIndicator: return {"INDICATOR", "indicator", "FAULT", "fault"};
    }
    return {"", "", "", ""};
}
// clang-format on

}  // namespace

std::optional<std::string_view> ParseInputValue(InputField field, const InputValue& given) {
    const FieldTexts texts = textsOf(field);
    if (const long long* number = std::get_if<long long>(&given)) {
        if (*number == 1) {
            return texts.one;
        }
        if (*number == 0) {
            return texts.zero;
        }
        return std::nullopt;
    }
    // Only a text can be left here, so get does not throw; "1" or "No" matches none of the four
    // texts and selects nothing.
    const std::string& text = std::get<std::string>(given);
    if (text == texts.one || text == texts.oneLower) {
        return texts.one;
    }
    if (text == texts.zero || text == texts.zeroLower) {
        return texts.zero;
    }
    return std::nullopt;
}

}  // namespace ornak
