/*
 * Maps each two-valued setting to its text and back, and compares whole inputs. The toText
 * overloads hold the texts, and the lookups from text go through fromText, which compares with
 * what toText returns, so both directions stay in step when a text changes. The views point to
 * string literals and stay valid for the whole run.
 */
#include "model/input_setting.h"

namespace ornak {

namespace {

// Looks a text up in the two texts of a two-valued setting.
template <typename Enum>
std::optional<Enum> fromText(std::string_view text, Enum first, Enum second) {
    if (text == toText(first)) {
        return first;
    }
    if (text == toText(second)) {
        return second;
    }
    return std::nullopt;
}

}  // namespace

// Each toText tests for one enumerator and gives the other text for anything else, so a third
// enumerator would silently take the second text.
std::string_view toText(InputType value) {
    return value == InputType::NO ? "NO" : "NC";
}
std::string_view toText(FaultType value) {
    return value == FaultType::Manual ? "MANUAL" : "AUTO";
}
std::string_view toText(OutputType value) {
    return value == OutputType::Buzzer ? "BUZZER" : "BELL";
}
std::string_view toText(OutputBoth value) {
    return value == OutputBoth::Single ? "SINGLE" : "BOTH";
}
std::string_view toText(FaultIndicator value) {
    return value == FaultIndicator::Fault ? "FAULT" : "INDICATOR";
}

std::optional<InputType> inputTypeFromText(std::string_view text) {
    return fromText(text, InputType::NO, InputType::NC);
}
std::optional<FaultType> faultTypeFromText(std::string_view text) {
    return fromText(text, FaultType::Manual, FaultType::Auto);
}
std::optional<OutputType> outputTypeFromText(std::string_view text) {
    return fromText(text, OutputType::Buzzer, OutputType::Bell);
}
std::optional<OutputBoth> outputBothFromText(std::string_view text) {
    return fromText(text, OutputBoth::Single, OutputBoth::Both);
}
std::optional<FaultIndicator> faultIndicatorFromText(std::string_view text) {
    return fromText(text, FaultIndicator::Fault, FaultIndicator::Indicator);
}

// A field added to InputSetting must be added here too, or two inputs that differ only in it
// compare equal.
bool InputSetting::operator==(const InputSetting& other) const {
    return inputType == other.inputType && faultType == other.faultType &&
           outputType == other.outputType && outputBoth == other.outputBoth &&
           faultIndicator == other.faultIndicator && delay == other.delay;
}

}  // namespace ornak
