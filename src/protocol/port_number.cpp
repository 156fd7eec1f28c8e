// The port number a text names: the conversion the link makes of the stored "Comm Port" and
// the Setup dialog of the text after "Com".

#include "protocol/port_number.h"

#include <limits>

namespace ornak {

namespace {

bool isPortTextBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::int16_t> PortNumberFromText(std::string_view text) {
    while (!text.empty() && isPortTextBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isPortTextBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate with a bound so that a long run of digits cannot overflow: one past the
    // largest magnitude is enough to tell "out of range".
    constexpr long kMaxMagnitude = -static_cast<long>(std::numeric_limits<std::int16_t>::min());
    long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMaxMagnitude) {
            return std::nullopt;
        }
    }
    const long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace ornak
