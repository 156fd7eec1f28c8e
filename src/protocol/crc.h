#pragma once
// Device protocol: the CRC-16 that ends every frame the editor sends (the Modbus serial-line
// CRC: polynomial 0xA001 reflected, start 0xFFFF, no final XOR), by the two-table method.

#include <array>
#include <cstdint>

#include "protocol/bytes.h"

namespace ornak {

// CrcLo is the low byte of the CRC and goes on the wire first, CrcHi second.
struct Crc {
    std::uint8_t CrcLo = 0xFF;
    std::uint8_t CrcHi = 0xFF;
};

using CrcTable = std::array<std::uint8_t, 256>;

// The two 256-entry tables, filled once (at compile time) and never changed: CrcLoTable[i]
// is the low byte and CrcHiTable[i] the high byte of the reflected table entry for i.
const CrcTable& CrcLoTable();
const CrcTable& CrcHiTable();

// CRC over the first count bytes of frame (count is clamped to 0 .. frame.size()).
Crc CalcCRC(const Bytes& frame, std::int16_t count);

// Appends CrcLo then CrcHi of the CRC over the whole of frame: the frame is then complete.
void appendCrc(Bytes& frame);

}  // namespace ornak
