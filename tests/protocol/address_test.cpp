#include "protocol/address.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace ornak {
namespace {

struct Case {
    const char* text;
    std::optional<int> expected;  // nothing: the address cannot be used
};

std::optional<int> asInt(std::optional<std::uint8_t> byte) {
    return byte ? std::optional<int>(*byte) : std::nullopt;
}

TEST(AddressByteFromText, NumberAtTheStartRoundedHalfToEven) {
    const std::optional<int> refused;
    // clang-format off
    const Case cases[] = {
        {"1",        1},
        {"255",      255},
        {"0",        0},
        {"12.5",     12},
        {"13.5",     14},
        {"0.5",      0},
        {"1.5",      2},
        {"12.50",    12},
        {"12.51",    13},
        {"12.4999",  12},
        {"254.5",    254},
        {"7abc",     7},
        {"",         0},
        {"abc",      0},
        {"  3",      3},
        {"\t3",      3},
        {"+3",       3},
        {"007",      7},
        {".5e1",     5},
        {"2.55e2",   255},
        {"1e2",      100},
        {"1e",       1},
        {"1e+",      1},
        {"3 4",      3},
        {"0x10",     0},
        {"-0.4",     0},
        {"1e-999",   0},
        {"-",        0},
        {".",        0},
        {"256",      refused},
        {"255.5",    refused},
        {"-1",       refused},
        {"-0.6",     refused},
        {"1e999",    refused},
        {"1e3",      refused},
        {"99999999999999999999999999", refused},
        {"1e99999999999999999999",     refused},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(asInt(AddressByteFromText(c.text)), c.expected);
    }
}

TEST(ReplyAddressFromText, ValueOfTheWholeTextWhenItIsAWholeNumber) {
    const std::optional<int> never;
    // clang-format off
    const Case cases[] = {
        {"12",     12},
        {" 12 ",   12},
        {"12.0",   12},
        {"1.2e1",  12},
        {"0",      0},
        {"255",    255},
        {"12.5",   never},
        {"7abc",   never},
        {"",       never},
        {"   ",    never},
        {"256",    never},
        {"-1",     never},
        {"1e999",  never},
        {"0.001",  never},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(asInt(ReplyAddressFromText(c.text)), c.expected);
    }
}

// What the window's new-address box lets one type is what a command, an option or a file may
// give as an address to send to; every other text is refused, even where the frames would
// carry its leading number.
TEST(BusAddressFromText, OnlyThePlainDigitsOfZeroTo255) {
    const std::optional<int> refused;
    // clang-format off
    const Case cases[] = {
        {"0",     0},
        {"7",     7},
        {"99",    99},
        {"100",   100},
        {"255",   255},
        {"",      refused},
        {" 7",    refused},
        {"7 ",    refused},
        {"\t7",   refused},
        {"+7",    refused},
        {"-0",    refused},
        {"07",    refused},
        {"00",    refused},
        {"7.0",   refused},
        {"12.5",  refused},
        {"1e2",   refused},
        {"0x10",  refused},
        {"7abc",  refused},
        {"256",   refused},
        {"1000",  refused},
        {"0255",  refused},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(asInt(BusAddressFromText(c.text)), c.expected);
    }
    // A NUL inside the text is no digit.
    EXPECT_EQ(asInt(BusAddressFromText(std::string_view("7\0", 2))), refused);
}

// The toolkit applies the user's locale when the editor starts; on a desktop whose numbers use a
// decimal comma an address text must still read with its point ("13.5" is 14, not 13).
TEST(AddressByteFromText, ReadsThePointWhateverTheNumericLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr &&
            std::localeconv()->decimal_point[0] == ',') {
            commaLocale = true;
            break;
        }
    }
    if (!commaLocale) {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    const std::optional<int> half = asInt(AddressByteFromText("13.5"));
    const std::optional<int> whole = asInt(ReplyAddressFromText("12.0"));
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(half, 14);
    EXPECT_EQ(whole, 12);
}

}  // namespace
}  // namespace ornak
