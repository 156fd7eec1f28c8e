// The fingerprint: the CRC-16 of the block a write sends, address byte included, checked
// against a bit-by-bit CRC written here; the configurations that have none; and a panel's,
// from the block its read data returns.

#include "document/fingerprint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/frames.h"
#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;
using test::toBytes;

// The block of a new configuration as write frames carry it, B46 = address 1.
constexpr const char* kDefaultBlock =
    "FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF"
    " FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF"
    " F0 01 19 10 F0 01"
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 01";

// The Modbus CRC-16 bit by bit (reflected 0xA001, start 0xFFFF), apart from the table code.
std::uint16_t bitwiseCrc(const Bytes& bytes) {
    std::uint16_t crc = 0xFFFF;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1U) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                  : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

TEST(Fingerprint, NewConfigurationHasTheCrcOfItsWrittenBlock) {
    ASSERT_EQ(bitwiseCrc(hex(kDefaultBlock)), 0x2F4D);
    const BlockToWrite written = blockToWrite(PanelConfig{});
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(toBytes(*written.block), hex(kDefaultBlock));
    EXPECT_EQ(fingerprintOf(PanelConfig{}).text, "2F4D");
}

TEST(Fingerprint, IsTakenOverTheBytesTheWriteFramesCarry) {
    PanelConfig c;
    c.currentAddress = "7";
    c.input(33).outputType = OutputType::Bell;
    c.ringbackEnabled = true;
    c.ringbackTime = 14;
    const BlockToWrite written = blockToWrite(c);
    ASSERT_TRUE(written.ok());
    // The block is the three frames' payloads one after the other: each frame without its
    // address, function and count bytes and its CRC.
    Bytes payloads;
    for (int part = 1; part <= 3; ++part) {
        const Bytes frame = WriteFrame(part, *written.block, c.currentAddress).value();
        payloads.insert(payloads.end(), frame.begin() + 3, frame.end() - 2);
    }
    EXPECT_EQ(payloads, toBytes(*written.block));
    char expected[5];
    std::snprintf(expected, sizeof expected, "%04X", bitwiseCrc(payloads));
    EXPECT_EQ(fingerprintOf(c).text, expected);
}

TEST(Fingerprint, SettingsThePanelNeverReceivesDoNotChangeIt) {
    PanelConfig c;
    c.commonDelay = 12;
    c.newAddress = "99";
    EXPECT_EQ(fingerprintOf(c).text, "2F4D");
    c.currentAddress = "2";  // B46 counts
    EXPECT_NE(fingerprintOf(c).text, "2F4D");
}

TEST(Fingerprint, ConfigurationsThatCannotBeWrittenHaveNone) {
    struct Case {
        const char* name;
        void (*edit)(PanelConfig&);
        const char* reason;
    };
    const Case cases[] = {
        {"auto acknowledge without time",
         [](PanelConfig& c) {
             c.autoAckEnabled = true;
             c.autoAckTime = -1;
             c.ringbackEnabled = true;
             c.ringbackTime = -1;
         },
         "Auto acknowledge is on with no time selected."},
        {"ringback without time",
         [](PanelConfig& c) {
             c.ringbackEnabled = true;
             c.ringbackTime = -1;
         },
         "Ringback is on with no time selected."},
        {"an input without delay", [](PanelConfig& c) { c.input(40).delay = -1; },
         "INPUT 40 has no input delay selected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig config;
        c.edit(config);
        const Fingerprint f = fingerprintOf(config);
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.text, "");
        EXPECT_EQ(f.reason, c.reason);
        EXPECT_FALSE(blockToWrite(config).ok());
    }
}

// Read data as a panel returns it for a block it holds: B46 left out, R112 and R113 filler.
ReadData readDataOf(const Bytes& block) {
    Bytes r = block;
    r.erase(r.begin() + 45);
    r.insert(r.end(), {0xA5, 0x5A});
    ReadData data{};
    std::copy(r.begin(), r.end(), data.begin());
    return data;
}

// What the panel holds, byte for byte, with the address it replied with: a panel given a
// file's block has the file's fingerprint, also where a read would change a setting that has
// no effect (the bell under BOTH, an indicator's reset mode).
TEST(Fingerprint, OfAPanelIsTakenOverTheBlockItHolds) {
    EXPECT_EQ(panelFingerprint(1, readDataOf(hex(kDefaultBlock))), "2F4D");

    PanelConfig held;
    held.currentAddress = "9";
    held.pointCount = 40;
    held.input(1).outputBoth = OutputBoth::Both;
    held.input(1).outputType = OutputType::Bell;
    held.input(2).faultIndicator = FaultIndicator::Indicator;
    held.input(2).faultType = FaultType::Auto;
    held.input(64).delay = 12;  // the last delay byte, right after the address byte's gap
    held.ringbackEnabled = true;
    held.ringbackTime = 29;
    const ConfigBlock block = blockToWrite(held).block.value();
    const ReadData data = readDataOf(toBytes(block));
    EXPECT_EQ(panelFingerprint(9, data), fingerprintOf(held).text);
    // B46 is the address it replied with.
    PanelConfig elsewhere = held;
    elsewhere.currentAddress = "10";
    EXPECT_EQ(panelFingerprint(10, data), fingerprintOf(elsewhere).text);
    EXPECT_NE(panelFingerprint(10, data), panelFingerprint(9, data));
}

// Only the texts the window's new-address box takes: the frames would carry the leading number
// of most of these, to a panel whose acknowledge could never match them.
TEST(Fingerprint, NoneForACurrentAddressTheNewAddressBoxWouldRefuse) {
    for (const std::string address : {"256", "-1", " 7", "7 ", "07", "1e2", "1.2", "0x10", ""}) {
        SCOPED_TRACE("\"" + address + "\"");
        PanelConfig config;
        config.currentAddress = address;
        const Fingerprint f = fingerprintOf(config);
        EXPECT_EQ(f.text, "");
        EXPECT_EQ(f.reason, "The current address \"" + address +
                                "\" cannot be sent: a bus address is a whole number from 0 to "
                                "255 in plain digits.");
    }
}

}  // namespace
}  // namespace ornak
