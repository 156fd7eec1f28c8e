// The fingerprint is the protocol's own checksum over the very bytes a write sends.

#include "protocol/block_fingerprint.h"

#include "protocol/crc.h"

namespace ornak {

std::string fingerprintText(const ConfigBlock& block) {
    const Crc crc =
        CalcCRC(Bytes(block.begin(), block.end()), static_cast<std::int16_t>(block.size()));
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : {crc.CrcHi, crc.CrcLo}) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace ornak
