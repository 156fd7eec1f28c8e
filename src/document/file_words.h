#pragma once
// The words and numbers by which configuration files, CSV files and difference lists name an
// input's settings: "NO"/"NC", "MANUAL"/"AUTO", ..., and delays in seconds such as "1.2".

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/input_setting.h"

namespace ornak {

// The five two-valued settings of an input, in the order the files list them.
enum class InputWord { Contact, Reset, Sounder, Use, Mode };
constexpr std::array<InputWord, 5> kInputWords = {
    InputWord::Contact, InputWord::Reset, InputWord::Sounder, InputWord::Use, InputWord::Mode};

// The key of the setting in a file: "contact", "reset", "sounder", "use", "mode".
std::string_view inputWordKey(InputWord field);
// The word of the setting's value: "NO"/"NC", "MANUAL"/"AUTO", "BUZZER"/"BELL",
// "SINGLE"/"BOTH", "ALARM"/"INDICATOR" (the model's "FAULT" is the alarm mode).
std::string_view inputWordText(const InputSetting& input, InputWord field);
// Sets the setting from its word, exactly as written (case-sensitive); false for any other
// text, and then the input is unchanged.
bool setInputWord(InputSetting& input, InputWord field, std::string_view word);
// The two words, for a reason: "NO or NC".
std::string inputWordChoices(InputWord field);

// The delay of a list index in seconds, as the list shows it with a decimal point: "0",
// "0.2", "1", "1.2", "2.4". Empty for an index outside the list (nothing selected).
std::string delaySecondsText(int index);
// The list index of a number of seconds (1.2 gives 6); nothing when no entry stands for it.
std::optional<int> delayIndexFromSeconds(double seconds);
// The list index of a decimal text of seconds: digits with an optional point and fraction
// ("1.2", "01.20", "2"). Nothing for any other text or a delay the list does not have.
std::optional<int> delayIndexFromText(std::string_view text);
// The delays the list offers, for a reason.
constexpr std::string_view kDelayChoices = "0 to 2.4 seconds in steps of 0.2";

}  // namespace ornak
