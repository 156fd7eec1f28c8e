#include "protocol/address.h"

#include <string>

namespace ornak {

namespace {

constexpr int kMaxAddress = 255;
// Any number whose rounded value has more digits than this is out of range, whatever it is.
constexpr long long kMaxIntegerDigits = 3;
// An exponent this large already decides the question; larger ones are held at it.
constexpr long long kExponentLimit = 1'000'000'000;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal number at the start of a text, exactly as written: value = 0.digits x 10^point.
// Read digit by digit rather than through the C library, whose decimal separator follows the
// user's locale (the toolkit sets it at start-up): "13.5" must read 13.5 on every desktop.
struct Decimal {
    std::size_t length = 0;  // characters taken from the text; 0 when it begins with no number
    bool negative = false;
    std::string digits;  // significant digits, the first non-zero; empty for the value 0
    long long point = 0;
};

// [sign] digits [. digits] [e [sign] digits], with at least one digit before the exponent; an
// exponent mark without digits after it is not part of the number ("1e" reads 1).
Decimal leadingNumber(std::string_view text) {
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    auto takeDigit = [&number](char c, bool beforePoint) {
        if (number.digits.empty() && c == '0') {
            // A leading zero adds nothing; one after the point moves the value down a place.
            if (!beforePoint) {
                --number.point;
            }
            return;
        }
        number.digits += c;
        if (beforePoint) {
            ++number.point;
        }
    };
    while (i < text.size() && isDigit(text[i])) {
        takeDigit(text[i++], true);
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            takeDigit(text[i++], false);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return Decimal{};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            long long exponent = 0;
            while (j < text.size() && isDigit(text[j])) {
                if (exponent < kExponentLimit) {
                    exponent = exponent * 10 + (text[j] - '0');
                }
                ++j;
            }
            number.point += negativeExponent ? -exponent : exponent;
            i = j;
        }
    }
    if (number.digits.empty()) {
        number.point = 0;
    }
    number.length = i;
    return number;
}

// The magnitude rounded to the nearest integer, halves to the even neighbour; nothing when it
// has more than three digits.
std::optional<int> roundedMagnitude(const Decimal& number) {
    if (number.point > kMaxIntegerDigits) {
        return std::nullopt;
    }
    int whole = 0;
    for (long long k = 0; k < number.point; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        whole = whole * 10 + (at < number.digits.size() ? number.digits[at] - '0' : 0);
    }
    // The fraction's first digit decides, unless it is a 5 with nothing after it: a half.
    const std::size_t first = number.point > 0 ? static_cast<std::size_t>(number.point) : 0;
    if (number.point < 0 || first >= number.digits.size()) {
        return whole;
    }
    const char head = number.digits[first];
    const bool restZero = number.digits.find_first_not_of('0', first + 1) == std::string::npos;
    const bool up = head > '5' || (head == '5' && (!restZero || whole % 2 != 0));
    return up ? whole + 1 : whole;
}

// True when a digit other than 0 stands after the point: "12.5", not "12.0" or "1.2e1".
bool hasFraction(const Decimal& number) {
    if (number.digits.empty()) {
        return false;
    }
    if (number.point <= 0) {
        return true;
    }
    return number.digits.find_first_not_of('0', static_cast<std::size_t>(number.point)) !=
           std::string::npos;
}

std::optional<std::uint8_t> toAddress(bool negative, int magnitude) {
    if ((negative && magnitude != 0) || magnitude > kMaxAddress) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(magnitude);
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
    const Decimal number = leadingNumber(skipBlanks(text));
    if (number.length == 0) {
        return 0;
    }
    const std::optional<int> magnitude = roundedMagnitude(number);
    if (!magnitude) {
        return std::nullopt;
    }
    return toAddress(number.negative, *magnitude);
}

std::optional<std::uint8_t> ReplyAddressFromText(std::string_view text) {
    const std::string_view rest = skipBlanks(text);
    const Decimal number = leadingNumber(rest);
    if (number.length == 0 || !skipBlanks(rest.substr(number.length)).empty()) {
        return std::nullopt;
    }
    const std::optional<int> magnitude = roundedMagnitude(number);
    if (!magnitude || hasFraction(number)) {
        return std::nullopt;
    }
    return toAddress(number.negative, *magnitude);
}

std::optional<std::uint8_t> BusAddressFromText(std::string_view text) {
    constexpr std::size_t kMaxDigits = 3;
    if (text.empty() || text.size() > kMaxDigits || (text[0] == '0' && text.size() > 1)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > kMaxAddress) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace ornak
