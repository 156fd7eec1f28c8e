#pragma once
// Where each field sits in the configuration block (B) and in the read data (R); positions are
// numbered from 1 as the panel's documentation numbers them.

#include <cstddef>
#include <cstdint>

namespace ornak::layout {

constexpr std::size_t kBitmapBytes = 8;
// First byte of each bitmap, in the order InputType, FaultType, OutputType, OutputBoth,
// Fault_Indicator. The same in B and R.
constexpr std::size_t kInputTypeBitmap = 1;
constexpr std::size_t kFaultTypeBitmap = 9;
constexpr std::size_t kOutputTypeBitmap = 17;
constexpr std::size_t kOutputBothBitmap = 25;
constexpr std::size_t kFaultIndicatorBitmap = 33;

constexpr std::size_t kAutoAckFlag = 41;  // B41 = R41
constexpr std::size_t kAutoAckTime = 42;  // B42 = R42
constexpr std::size_t kFlashCode = 43;    // B43 = R43
constexpr std::size_t kPointCount = 44;   // B44 = R44
constexpr std::size_t kFiller = 45;       // B45, always 0xF0
constexpr std::size_t kAddress = 46;      // B46; the read data has no such byte
constexpr std::size_t kWriteDelays = 47;  // B47 to B110
constexpr std::size_t kWriteRingbackFlag = 111;
constexpr std::size_t kWriteRingbackTime = 112;

constexpr std::size_t kReadDelays = 46;  // R46 to R109
constexpr std::size_t kReadRingbackFlag = 110;
constexpr std::size_t kReadRingbackTime = 111;

constexpr std::uint8_t kFillerValue = 0xF0;
constexpr std::uint8_t kAutoAckOn = 0x0F;
constexpr std::uint8_t kAutoAckOff = 0xF0;
constexpr std::uint8_t kRingbackOn = 1;
constexpr std::uint8_t kRingbackOff = 0;
// A time code at or above this selects no entry of either list.
constexpr std::uint8_t kNoTimeCode = 240;
constexpr int kFlashCodeUnitMs = 10;

// Byte and bit of input n (1 to 64) in the bitmap starting at position first.
constexpr std::size_t bitmapByte(std::size_t first, int n) {
    return first + static_cast<std::size_t>(n - 1) / 8;
}
constexpr std::uint8_t bitmapBit(int n) {
    return static_cast<std::uint8_t>(1U << ((n - 1) % 8));
}

}  // namespace ornak::layout
