// Hex text of byte strings, built in one allocation: three characters a byte less the last
// blank.

#include "protocol/hex_text.h"

namespace ornak {

std::string hexText(const std::uint8_t* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    if (size == 0) {
        return text;
    }
    text.resize(size * 3 - 1, ' ');
    for (std::size_t i = 0; i < size; ++i) {
        text[i * 3] = kDigits[data[i] >> 4];
        text[i * 3 + 1] = kDigits[data[i] & 0x0F];
    }
    return text;
}

}  // namespace ornak
