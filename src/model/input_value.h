#pragma once
// How a value given to one of an input's five settings from outside the model, as a whole
// number or as a text, selects a value: 1 / 0, the upper-case text or the lower-case text.
// Anything else selects nothing, and the caller then leaves the setting as it was.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ornak {

enum class InputField { InputType, FaultType, OutputType, OutputBoth, FaultIndicator };

// A value as callers hand it over: a whole number or a text. A text made of digits is a text,
// not the number it spells.
using InputValue = std::variant<long long, std::string>;

// The upper-case text of the selected value ("NO", "SINGLE", "INDICATOR", ...), or nothing.
// Number 1 selects "NO", "MANUAL", "BUZZER", "BOTH", "INDICATOR"; number 0 the other value.
std::optional<std::string_view> ParseInputValue(InputField field, const InputValue& given);

}  // namespace ornak
