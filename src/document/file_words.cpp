// The words of an input's settings in the files, and delays as numbers of seconds: one table
// shared by the configuration file, the CSV of the inputs and the lists of differences.

#include "document/file_words.h"

#include <algorithm>
#include <cmath>

#include "model/value_lists.h"

namespace ornak {

namespace {

// Each enumeration of InputSetting has two values; the first word names the first enumerator.
struct WordPair {
    std::string_view key;
    std::string_view first;
    std::string_view second;
};

// clang-format off
constexpr WordPair kWordPairs[] = {
    {"contact", "NO",     "NC"},
    {"reset",   "MANUAL", "AUTO"},
    {"sounder", "BUZZER", "BELL"},
    {"use",     "SINGLE", "BOTH"},
    {"mode",    "ALARM",  "INDICATOR"},
};
// clang-format on

const WordPair& pairOf(InputWord field) {
    return kWordPairs[static_cast<int>(field)];
}

// True when the input holds the second value of the setting.
bool holdsSecond(const InputSetting& input, InputWord field) {
    switch (field) {
        case InputWord::Contact:
            return input.inputType == InputType::NC;
        case InputWord::Reset:
            return input.faultType == FaultType::Auto;
        case InputWord::Sounder:
            return input.outputType == OutputType::Bell;
        case InputWord::Use:
            return input.outputBoth == OutputBoth::Both;
        case InputWord::Mode:
            return input.faultIndicator == FaultIndicator::Indicator;
    }
    return false;
}

void setSecond(InputSetting& input, InputWord field, bool second) {
    switch (field) {
        case InputWord::Contact:
            input.inputType = second ? InputType::NC : InputType::NO;
            break;
        case InputWord::Reset:
            input.faultType = second ? FaultType::Auto : FaultType::Manual;
            break;
        case InputWord::Sounder:
            input.outputType = second ? OutputType::Bell : OutputType::Buzzer;
            break;
        case InputWord::Use:
            input.outputBoth = second ? OutputBoth::Both : OutputBoth::Single;
            break;
        case InputWord::Mode:
            input.faultIndicator = second ? FaultIndicator::Indicator : FaultIndicator::Fault;
            break;
    }
}

// The list index of a delay given in tenths of a second, when an entry stands for it.
std::optional<int> delayIndexFromTenths(long long tenths) {
    if (tenths < 0 || tenths % InputDelayList::kTenthsPerStep != 0) {
        return std::nullopt;
    }
    const long long index = tenths / InputDelayList::kTenthsPerStep;
    if (index >= InputDelayList::kCount) {
        return std::nullopt;
    }
    return static_cast<int>(index);
}

}  // namespace

std::string_view inputWordKey(InputWord field) {
    return pairOf(field).key;
}

std::string_view inputWordText(const InputSetting& input, InputWord field) {
    return holdsSecond(input, field) ? pairOf(field).second : pairOf(field).first;
}

bool setInputWord(InputSetting& input, InputWord field, std::string_view word) {
    if (word == pairOf(field).first) {
        setSecond(input, field, false);
        return true;
    }
    if (word == pairOf(field).second) {
        setSecond(input, field, true);
        return true;
    }
    return false;
}

std::string inputWordChoices(InputWord field) {
    return std::string(pairOf(field).first) + " or " + std::string(pairOf(field).second);
}

std::string delaySecondsText(int index) {
    return InputDelayList::text(index, '.');
}

std::optional<int> delayIndexFromSeconds(double seconds) {
    // Decimal fractions such as 1.2 have no exact double; allow for the rounding of the text.
    constexpr double kTolerance = 1e-6;
    constexpr double kLargest = 1000.0;  // far beyond the list, and safe to round
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > kLargest) {
        return std::nullopt;
    }
    const double tenths = seconds * 10.0;
    const double whole = std::round(tenths);
    if (std::fabs(tenths - whole) > kTolerance) {
        return std::nullopt;
    }
    return delayIndexFromTenths(static_cast<long long>(whole));
}

std::optional<int> delayIndexFromText(std::string_view text) {
    constexpr long long kBeyondList = 1000;  // tenths; stops the sum before it can overflow
    long long tenths = 0;
    std::size_t i = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        tenths = std::min(kBeyondList, tenths * 10 + (text[i] - '0') * 10);
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        bool fraction = false;
        for (std::size_t place = 0; i < text.size() && text[i] >= '0' && text[i] <= '9';
             ++i, ++place) {
            fraction = true;
            if (place == 0) {
                tenths += text[i] - '0';
            } else if (text[i] != '0') {
                return std::nullopt;  // hundredths and below: no entry has them
            }
        }
        if (!fraction) {
            return std::nullopt;
        }
    }
    if (!digits || i != text.size()) {
        return std::nullopt;
    }
    return delayIndexFromTenths(tenths);
}

}  // namespace ornak
