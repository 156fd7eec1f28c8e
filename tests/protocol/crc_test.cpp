/*
 * Runs CalcCRC over known byte strings and compares the two CRC bytes with literals in wire order,
 * low byte first. The remaining tests cover a count that does not fit the frame, the ends of the
 * two lookup tables, and appendCrc, which puts the same two bytes behind a frame.
 */
#include "protocol/crc.h"

#include <gtest/gtest.h>

#include <string>

#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;

Bytes ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Fixes the order in one place, so the literals below can be read as they appear at the end of a
// frame.
Bytes crcBytes(const Crc& crc) {
    return {crc.CrcLo, crc.CrcHi};
}

TEST(CalcCRC, KnownValues) {
    Bytes ascending;
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    for (int b = 0; b < 256; ++b) {
        ascending.push_back(static_cast<std::uint8_t>(b));
    }
    // With both runs of 256 bytes, each byte value passes through the calculation in two different
    // orders.
    const Bytes descending(ascending.rbegin(), ascending.rend());
    struct Case {
        const char* name;
        Bytes frame;
        std::int16_t count;
        const char* expected;  // CrcLo then CrcHi, as they go on the wire
    };
    // clang-format off
    const Case cases[] = {
        {"check value 123456789",       ascii("123456789"),     9,   "37 4B"},
        {"only the first count bytes",  ascii("123456789xyz"),  9,   "37 4B"},
        {"count 0",                     ascii("123456789"),     0,   "FF FF"},
        {"empty frame",                 Bytes{},                0,   "FF FF"},
        {"read request head",           hex("AA 20"),           2,   "7E C8"},
        {"bytes 00 to FF",              ascending,              256, "6C DE"},
        {"bytes FF to 00",              descending,             256, "2C 8A"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crcBytes(CalcCRC(c.frame, c.count)), hex(c.expected));
    }
}

// A count of 200 gives the CRC of the nine bytes present, and -1 acts like 0, leaving the start
// value FF FF.
TEST(CalcCRC, CountBeyondTheFrameOrNegativeStaysInsideIt) {
    const Bytes digits = ascii("123456789");
    EXPECT_EQ(crcBytes(CalcCRC(digits, 200)), hex("37 4B"));
    EXPECT_EQ(crcBytes(CalcCRC(digits, -1)), hex("FF FF"));
}

TEST(CalcCRC, TablesBeginAndEndAsPublished) {
    const CrcTable& lo = CrcLoTable();
    const CrcTable& hi = CrcHiTable();
    EXPECT_EQ(Bytes(lo.begin(), lo.begin() + 8), hex("00 C1 81 40 01 C0 80 41"));
    // Checking the last eight entries as well catches a table that lost or gained an entry in the
    // middle.
    EXPECT_EQ(Bytes(lo.end() - 8, lo.end()), hex("01 C0 80 41 00 C1 81 40"));
    EXPECT_EQ(Bytes(hi.begin(), hi.begin() + 8), hex("00 C0 C1 01 C3 03 02 C2"));
    EXPECT_EQ(Bytes(hi.end() - 8, hi.end()), hex("82 42 43 83 41 81 80 40"));
}

TEST(CalcCRC, AppendingCompletesTheFrameLowByteFirst) {
    // The frame is changed in place: nine bytes go in, eleven come out.
    Bytes frame = ascii("123456789");
    appendCrc(frame);
    EXPECT_EQ(frame, hex("31 32 33 34 35 36 37 38 39 37 4B"));
}

}  // namespace
}  // namespace ornak
