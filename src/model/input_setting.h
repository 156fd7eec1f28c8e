#pragma once
// Configuration model: the settings of one alarm input and of the panel as a whole, with the
// texts by which the editor and the panel name every value. Plain C++, no toolkit.

#include <optional>
#include <string_view>

namespace ornak {

// The five two-valued settings of an input. The first enumerator of each is the value that a
// new configuration holds.
enum class InputType { NO, NC };                 // contact type
enum class FaultType { Manual, Auto };           // reset mode
enum class OutputType { Buzzer, Bell };          // which sounder the input drives
enum class OutputBoth { Single, Both };          // one sounder or both
enum class FaultIndicator { Fault, Indicator };  // alarm or indicator

// The upper-case texts that name the values ("NO", "MANUAL", "BUZZER", "SINGLE", "FAULT", ...).
std::string_view toText(InputType value);
std::string_view toText(FaultType value);
std::string_view toText(OutputType value);
std::string_view toText(OutputBoth value);
std::string_view toText(FaultIndicator value);

// Exact, case-sensitive inverse of toText: "NO" gives InputType::NO, "no" gives nothing.
std::optional<InputType> inputTypeFromText(std::string_view text);
std::optional<FaultType> faultTypeFromText(std::string_view text);
std::optional<OutputType> outputTypeFromText(std::string_view text);
std::optional<OutputBoth> outputBothFromText(std::string_view text);
std::optional<FaultIndicator> faultIndicatorFromText(std::string_view text);

// One input's settings. Delay is an index into InputDelayList, -1 when no entry is selected.
struct InputSetting {
    InputType inputType = InputType::NO;
    FaultType faultType = FaultType::Manual;
    OutputType outputType = OutputType::Buzzer;
    OutputBoth outputBoth = OutputBoth::Single;
    FaultIndicator faultIndicator = FaultIndicator::Fault;
    int delay = 0;

    bool operator==(const InputSetting& other) const;
    bool operator!=(const InputSetting& other) const { return !(*this == other); }
};

}  // namespace ornak
