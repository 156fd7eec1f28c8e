/*
 * Builds byte sequences for test comparisons, either parsed from hex text or copied out of another
 * container.
 */
#pragma once
// Literal byte strings for the protocol tests: hex("07 21 2E") is {0x07, 0x21, 0x2E}.

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "protocol/bytes.h"

namespace ornak::test {

inline Bytes hex(std::string_view text) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        // Lowercase a-f is rejected like any other character.
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        throw std::invalid_argument("not a hex digit in a test literal");
    };
    Bytes bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
            continue;
        }
        // Whitespace may stand between pairs but not inside one: "0 7" passes this check, then
        // throws in nibble at the space, while a lone "7" throws here.
        if (i + 1 >= text.size()) {
            throw std::invalid_argument("odd hex digit in a test literal");
        }
        bytes.push_back(static_cast<std::uint8_t>(nibble(text[i]) * 16 + nibble(text[i + 1])));
        i += 2;
    }
    return bytes;
}

template <typename Container>
Bytes toBytes(const Container& c) {
    return Bytes(c.begin(), c.end());
}

}  // namespace ornak::test
