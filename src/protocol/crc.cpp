/*
 * Computes the frame checksum a byte at a time from two lookup tables built at compile time, one
 * for each half of the CRC.
 */
#include "protocol/crc.h"

#include <algorithm>

namespace ornak {

namespace {

constexpr std::uint16_t kPolynomial = 0xA001;  // 0x8005 bit-reversed

// The reflected table entry for i, computed when the program is compiled so that no bit loop
// runs while frames are built.
constexpr std::uint16_t tableEntry(std::uint16_t i) {
    // Eight shift steps, one per bit of i; for i = 1 they end at 0xC0C1, stored as lo 0xC1 and hi
    // 0xC0.
    std::uint16_t c = i;
    for (int bit = 0; bit < 8; ++bit) {
        c = (c & 1U) != 0 ? static_cast<std::uint16_t>((c >> 1) ^ kPolynomial)
                          : static_cast<std::uint16_t>(c >> 1);
    }
    return c;
}

struct Tables {
    CrcTable lo{};
    CrcTable hi{};
};

constexpr Tables makeTables() {
    Tables t{};
    for (std::uint16_t i = 0; i < 256; ++i) {
        const std::uint16_t entry = tableEntry(i);
        t.lo[i] = static_cast<std::uint8_t>(entry & 0xFFU);
        t.hi[i] = static_cast<std::uint8_t>(entry >> 8);
    }
    return t;
}

constexpr Tables kTables = makeTables();

}  // namespace

const CrcTable& CrcLoTable() {
    return kTables.lo;
}
const CrcTable& CrcHiTable() {
    return kTables.hi;
}

Crc CalcCRC(const Bytes& frame, std::int16_t count) {
    // A negative count is raised to 0 before the cast, which would otherwise make it huge. With
    // nothing to read the result stays FF FF.
    const std::size_t end =
        std::min(frame.size(), static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    Crc crc;
    for (std::size_t p = 0; p < end; ++p) {
        // The order matters: the index needs the old CrcLo, and the new CrcLo needs the old CrcHi.
        const std::uint8_t i = frame[p] ^ crc.CrcLo;
        crc.CrcLo = kTables.lo[i] ^ crc.CrcHi;
        crc.CrcHi = kTables.hi[i];
    }
    return crc;
}

void appendCrc(Bytes& frame) {
    const Crc crc = CalcCRC(frame, static_cast<std::int16_t>(frame.size()));
    frame.push_back(crc.CrcLo);
    frame.push_back(crc.CrcHi);
}

}  // namespace ornak
