// Quoting outside texts inside messages. A message ends up in a box or on a terminal, so it must
// be text a person can read even when the text holds control characters or broken UTF-8.

#include "protocol/quoted_text.h"

#include <cstdint>
#include <cstdio>

namespace ornak {

namespace {

constexpr std::size_t kShownCharacters = 40;

bool isContinuation(unsigned char b) {
    return (b & 0xC0U) == 0x80U;
}

std::string escaped(unsigned char b) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", b);
    return text;
}

// The length of the UTF-8 sequence that starts text[at], or 0 when the bytes there are not
// one (a stray continuation byte, a sequence cut short, an overlong form, a surrogate).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80U) {
        return 1;
    } else if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        value = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        value = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        value = lead & 0x07U;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(byte(at + i))) {
            return 0;
        }
        value = (value << 6) | (byte(at + i) & 0x3FU);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < kSmallest[length] || value > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t maxCharacters) {
    std::string out;
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (shown == maxCharacters) {
            out += "...";
            break;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0 || b < 0x20U || b == 0x7FU) {
            out += escaped(b);
            i += 1;
        } else {
            out.append(text, i, length);
            i += length;
        }
        ++shown;
    }
    return out;
}

std::string quotedForReason(std::string_view text) {
    return "\"" + printableText(text, kShownCharacters) + "\"";
}

}  // namespace ornak
