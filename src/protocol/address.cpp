#include "protocol/address.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ornak {

namespace {

constexpr double kMaxAddress = 255.0;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the decimal number at the start of text: [sign] digits [. digits] [e [sign] digits],
// with at least one digit before the exponent. 0 when text does not begin with a number.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

// The value of a number text found by numberLength; infinite when it overflows a double.
double numberValue(std::string_view number) {
    const std::string copy(number);
    return std::strtod(copy.c_str(), nullptr);
}

std::optional<std::uint8_t> toByte(double rounded) {
    if (!(rounded >= 0.0 && rounded <= kMaxAddress)) {  // also false for NaN and infinity
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(rounded);
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return text.substr(i);
}

}  // namespace

std::optional<std::uint8_t> AddressByteFromText(std::string_view text) {
    const std::string_view rest = skipBlanks(text);
    const std::size_t length = numberLength(rest);
    if (length == 0) {
        return 0;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return toByte(std::nearbyint(numberValue(rest.substr(0, length))));
}

std::optional<std::uint8_t> ReplyAddressFromText(std::string_view text) {
    std::string_view rest = skipBlanks(text);
    const std::size_t length = numberLength(rest);
    if (length == 0) {
        return std::nullopt;
    }
    if (!skipBlanks(rest.substr(length)).empty()) {
        return std::nullopt;
    }
    const double value = numberValue(rest.substr(0, length));
    if (value != std::floor(value)) {
        return std::nullopt;
    }
    return toByte(value);
}

}  // namespace ornak
