/*
 * Checks the two ways a text becomes an input setting, which differ in strictness. ParseInputValue
 * takes a field and either a number or a text and yields the field's canonical capital text,
 * accepting 1, 0 and the texts in full capitals or full lower case. The FromText functions yield
 * enum values and accept the capital text alone, and toText goes the opposite way. Whatever is not
 * recognised gives an empty optional, not a default.
 */
#include "model/input_value.h"

#include <gtest/gtest.h>

#include "model/input_setting.h"

namespace ornak {
namespace {

// One row per field, so a new field is covered by adding a row. The number 1 selects the first
// text and 0 the second; for OutputBoth that makes 1 BOTH and 0 SINGLE.
struct FieldTexts {
    InputField field;
    const char* name;
    const char* first;   // selected by the number 1
    const char* second;  // selected by the number 0
    const char* mixed;   // a capitalisation that selects nothing
};

// clang-format off
const FieldTexts kFields[] = {
    {InputField::InputType,      "InputType",       "NO",        "NC",     "No"},
    {InputField::FaultType,      "FaultType",       "MANUAL",    "AUTO",   "Manual"},
    {InputField::OutputType,     "OutputType",      "BUZZER",    "BELL",   "Bell"},
    {InputField::OutputBoth,     "OutputBoth",      "BOTH",      "SINGLE", "Single"},
    {InputField::FaultIndicator, "Fault_Indicator", "INDICATOR", "FAULT",  "Indicator"},
};
// clang-format on

std::string lower(std::string text) {
    for (char& c : text) {
        // Shifts each character by the distance from A to a, without testing it first, so the text
        // must consist of capital letters. The table's first and second texts do.
        c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

TEST(ParseInputValue, NumbersAndExactTextsOfEveryField) {
    for (const FieldTexts& f : kFields) {
        struct Case {
            InputValue given;
            std::optional<std::string_view> expected;
        };
        const std::optional<std::string_view> first = f.first;
        const std::optional<std::string_view> second = f.second;
        const std::optional<std::string_view> none;
        // Lower-case input is expected to return the capital text, so "nc" gives "NC". Mixed
        // capitals, surrounding spaces and numbers other than 0 and 1 select nothing.
        const Case cases[] = {
            {1LL, first},
            {0LL, second},
            {std::string(f.first), first},
            {lower(f.first), first},
            {std::string(f.second), second},
            {lower(f.second), second},
            {std::string(f.mixed), none},
            {2LL, none},
            {-1LL, none},
            {std::string(), none},
            {" " + std::string(f.first), none},
            {std::string(f.first) + " ", none},
            {std::string("1"), none},  // a text of digits is a text, not a number
            {std::string("0"), none},
        };
        for (const Case& c : cases) {
            // Asks which alternative is held before reading it, because std::get throws for the
            // other one. The label then shows whether 1 was given as a number or as a text.
            SCOPED_TRACE(std::string(f.name) + " given " +
                         (std::holds_alternative<long long>(c.given)
                              ? "number " + std::to_string(std::get<long long>(c.given))
                              : "\"" + std::get<std::string>(c.given) + "\""));
            EXPECT_EQ(ParseInputValue(f.field, c.given), c.expected);
        }
    }
}

TEST(ParseInputValue, ATextOfAnotherFieldSelectsNothing) {
    // MANUAL is valid for FaultType, so this fails if the texts of the fields are ever looked up
    // in one shared list.
    EXPECT_EQ(ParseInputValue(InputField::InputType, std::string("MANUAL")), std::nullopt);
    EXPECT_EQ(ParseInputValue(InputField::OutputBoth, std::string("BUZZER")), std::nullopt);
    EXPECT_EQ(ParseInputValue(InputField::FaultIndicator, std::string("NO")), std::nullopt);
}

TEST(InputSettingTexts, EveryValueHasItsTextAndBack) {
    EXPECT_EQ(toText(InputType::NO), "NO");
    EXPECT_EQ(toText(InputType::NC), "NC");
    EXPECT_EQ(toText(FaultType::Manual), "MANUAL");
    EXPECT_EQ(toText(FaultType::Auto), "AUTO");
    EXPECT_EQ(toText(OutputType::Buzzer), "BUZZER");
    EXPECT_EQ(toText(OutputType::Bell), "BELL");
    EXPECT_EQ(toText(OutputBoth::Single), "SINGLE");
    EXPECT_EQ(toText(OutputBoth::Both), "BOTH");
    EXPECT_EQ(toText(FaultIndicator::Fault), "FAULT");
    EXPECT_EQ(toText(FaultIndicator::Indicator), "INDICATOR");

    EXPECT_EQ(inputTypeFromText("NC"), InputType::NC);
    EXPECT_EQ(faultTypeFromText("AUTO"), FaultType::Auto);
    EXPECT_EQ(outputTypeFromText("BELL"), OutputType::Bell);
    EXPECT_EQ(outputBothFromText("BOTH"), OutputBoth::Both);
    EXPECT_EQ(faultIndicatorFromText("INDICATOR"), FaultIndicator::Indicator);
    EXPECT_EQ(inputTypeFromText("NO"), InputType::NO);

    // Compared whole and case-sensitively.
    EXPECT_EQ(inputTypeFromText("nc"), std::nullopt);
    // Unlike ParseInputValue, these functions refuse lower case as well, so text typed by hand and
    // text in canonical form are not interchangeable here.
    EXPECT_EQ(faultTypeFromText("Auto"), std::nullopt);
    EXPECT_EQ(outputBothFromText("BOTH "), std::nullopt);
    EXPECT_EQ(faultIndicatorFromText(""), std::nullopt);
}

}  // namespace
}  // namespace ornak
