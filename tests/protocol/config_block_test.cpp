/*
 * Packs a PanelConfig into the numbered bytes B1 to B112 of a ConfigBlock and compares the result
 * with literal hex. A default-constructed configuration fixes the baseline, first as a block and
 * then as the three frames that WriteFrame cuts from it. The field tests then edit one
 * configuration per row and patch the baseline at the bytes expected to move, so a field that
 * leaks into a neighbour's byte fails as well. The last test covers settings that PackConfig
 * refuses, and which refusal wins when several apply. The block tests share one helper, which
 * prefills the block and checks that the input stays untouched.
 */
#include "protocol/config_block.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "config_printer.h"
#include "protocol/frames.h"
#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;
using test::toBytes;

// The block of a new configuration. B46 stays 0: write frame 1 fills it with the address.
constexpr const char* kDefaultBlock =
    "FF FF FF FF FF FF FF FF"                            // B1-B8    InputType bitmap, all "NO"
    " FF FF FF FF FF FF FF FF"                           // B9-B16   FaultType, all "MANUAL"
    " FF FF FF FF FF FF FF FF"                           // B17-B24  OutputType, all "BUZZER"
    " FF FF FF FF FF FF FF FF"                           // B25-B32  OutputBoth, all "SINGLE"
    " FF FF FF FF FF FF FF FF"                           // B33-B40  Fault_Indicator, all "FAULT"
    " F0 01 19 10 F0 00"                                 // B41-B46
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"  // B47-B110 delays
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
    " 00 01";  // B111-B112

// Stands between the tests and PackConfig to add two checks to each call. The result is handed
// back rather than asserted here, because the refusal test needs calls that fail.
PackResult pack(const PanelConfig& config, ConfigBlock& block) {
    // A full copy taken before the call. It is compared by value afterwards, so even a change that
    // leaves the block right is reported.
    const PanelConfig before = config;
    // The filler differs from all byte values the tests expect, so a position that PackConfig
    // skipped shows up as AA in the comparison.
    block.fill(0xAA);  // every byte must be written, none left from before
    const PackResult result = PackConfig(config, block);
    EXPECT_EQ(config, before) << "packing changed the configuration";
    return result;
}

// Compares all 112 bytes at once. The other block test builds its expectations on this same
// literal, so a changed default has to be changed there first.
TEST(PackConfig, NewConfigurationPacksToTheDefaultBlock) {
    ConfigBlock block;
    ASSERT_TRUE(pack(PanelConfig{}, block).ok());
    EXPECT_EQ(toBytes(block), hex(kDefaultBlock));
}

// The payload counts 2E, 1E and 24 are 46, 30 and 36, together the 112 bytes of the block. Frame 1
// ends its payload with 01, the address, where the packed block holds 00 in B46. The last two
// bytes of each line are the CRC.
TEST(PackConfig, NewConfigurationGoesOutAsTheseThreeFrames) {
    ConfigBlock block;
    ASSERT_TRUE(pack(PanelConfig{}, block).ok());
    // clang-format off
    const char* const expected[] = {
        "01 21 2E FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
        " FF FF FF FF FF FF FF FF FF FF FF FF FF F0 01 19 10 F0 01 B4 57",
        "01 22 1E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        " 00 00 00 CA D6",
        "01 23 24 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        " 00 00 00 00 00 00 00 00 01 B8 D3",
    };
    // clang-format on
    for (int part = 1; part <= 3; ++part) {
        // All three parts run through one loop, so the trace is what tells a reader which frame
        // failed.
        SCOPED_TRACE("write frame " + std::to_string(part));
        // WriteFrame returns an optional. Comparing it directly makes an unbuilt frame a plain
        // mismatch, with no need to unwrap it first.
        EXPECT_EQ(WriteFrame(part, block, PanelConfig{}.currentAddress), hex(expected[part - 1]));
    }
}

// In the five bitmaps input n sits in byte (n - 1) / 8 of its group, at bit (n - 1) % 8, and the
// second value clears the bit. Input 44 BOTH: 43 / 8 = 5 gives B25 + 5 = B30, bit 3 cleared gives
// F7. Delays sit at B(46 + n), so inputs 30 and 31 fall on either side of the border between
// frames 2 and 3. The flashing rate is divided by ten and cut: 125 becomes 12, or 0C.
TEST(PackConfig, EachFieldLandsInItsBytes) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything. Each one
        // edits just the configuration it is handed.
        void (*edit)(PanelConfig&);
        std::vector<std::pair<int, std::uint8_t>> bytes;  // Bk := value, all else as by default
    };
    // clang-format off
    const Case cases[] = {
        // Inputs beyond the point count of 16 travel like all others.
        {"input 9 NC",          [](PanelConfig& c) { c.input(9).inputType = InputType::NC; },       {{2, 0xFE}}},
        {"input 16 AUTO",       [](PanelConfig& c) { c.input(16).faultType = FaultType::Auto; },    {{10, 0x7F}}},
        {"input 33 BELL",       [](PanelConfig& c) { c.input(33).outputType = OutputType::Bell; },  {{21, 0xFE}}},
        {"input 44 BOTH",       [](PanelConfig& c) { c.input(44).outputBoth = OutputBoth::Both; },  {{30, 0xF7}}},
        {"input 64 INDICATOR",  [](PanelConfig& c) { c.input(64).faultIndicator = FaultIndicator::Indicator; }, {{40, 0x7F}}},
        {"input 1 all second values", [](PanelConfig& c) {
             // The values follow the member order of InputSetting. The final 0 is the delay, which
             // is why B47 is not among the expected changes.
             c.input(1) = {InputType::NC, FaultType::Auto, OutputType::Bell, OutputBoth::Both,
                           FaultIndicator::Indicator, 0}; },
         {{1, 0xFE}, {9, 0xFE}, {17, 0xFE}, {25, 0xFE}, {33, 0xFE}}},
        {"auto ack on, 1",      [](PanelConfig& c) { c.autoAckEnabled = true; },                    {{41, 0x0F}, {42, 0x01}}},
        {"auto ack on, 15",     [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = 14; },  {{41, 0x0F}, {42, 0x0F}}},
        {"auto ack on, 240",    [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = 239; }, {{41, 0x0F}, {42, 0xF0}}},
        {"auto ack off, 15",    [](PanelConfig& c) { c.autoAckTime = 14; },                         {{42, 0x00}}},
        {"auto ack off, 240",   [](PanelConfig& c) { c.autoAckTime = 239; },                        {{42, 0x00}}},
        {"auto ack off, none",  [](PanelConfig& c) { c.autoAckTime = -1; },                         {{42, 0x00}}},
        {"ringback on, 1",      [](PanelConfig& c) { c.ringbackEnabled = true; },                   {{111, 0x01}, {112, 0x01}}},
        {"ringback on, 120",    [](PanelConfig& c) { c.ringbackEnabled = true; c.ringbackTime = 119; }, {{111, 0x01}, {112, 0x78}}},
        {"ringback off, 15",    [](PanelConfig& c) { c.ringbackTime = 14; },                        {{112, 0x00}}},
        {"ringback off, none",  [](PanelConfig& c) { c.ringbackTime = -1; },                        {{112, 0x00}}},
        {"flash 125",           [](PanelConfig& c) { c.flashingRate = 125; },                       {{43, 0x0C}}},
        {"flash 375",           [](PanelConfig& c) { c.flashingRate = 375; },                       {{43, 0x25}}},
        {"flash 500",           [](PanelConfig& c) { c.flashingRate = 500; },                       {{43, 0x32}}},
        {"flash 625",           [](PanelConfig& c) { c.flashingRate = 625; },                       {{43, 0x3E}}},
        {"flash 750",           [](PanelConfig& c) { c.flashingRate = 750; },                       {{43, 0x4B}}},
        {"flash 875",           [](PanelConfig& c) { c.flashingRate = 875; },                       {{43, 0x57}}},
        {"flash 1000",          [](PanelConfig& c) { c.flashingRate = 1000; },                      {{43, 0x64}}},
        {"point count 64",      [](PanelConfig& c) { c.pointCount = 64; },                          {{44, 0x40}}},
        {"point count 40",      [](PanelConfig& c) { c.pointCount = 40; },                          {{44, 0x28}}},
        {"input 1 delay 2.4",   [](PanelConfig& c) { c.input(1).delay = 12; },                      {{47, 0x0C}}},
        {"input 30 delay 1.2",  [](PanelConfig& c) { c.input(30).delay = 6; },                      {{76, 0x06}}},
        {"input 31 delay 0.2",  [](PanelConfig& c) { c.input(31).delay = 1; },                      {{77, 0x01}}},
        {"input 64 delay 1.4",  [](PanelConfig& c) { c.input(64).delay = 7; },                      {{110, 0x07}}},
        {"common delay unsent", [](PanelConfig& c) { c.commonDelay = 12; },                         {}},
        {"new address unsent",  [](PanelConfig& c) { c.newAddress = "9"; },                         {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Times are list indexes and go out as index + 1 when the switch is on: 14 packs as 0F,
        // 239 as F0. With the switch off, the untouched default still packs as 01, as the default
        // block shows, while indexes 14, 239 and -1 pack as 00. An index of -1 is therefore no
        // error until its switch is on.
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no edit carries over into the next.
        PanelConfig config;
        c.edit(config);
        // Starting from the whole default block makes the comparison cover unlisted bytes too.
        // Rows with an empty list prove that the field never reaches the panel.
        Bytes expected = hex(kDefaultBlock);
        for (const auto& [k, value] : c.bytes) {
            // Block positions count from 1 and the vector from 0, so B47 is element 46.
            expected[static_cast<std::size_t>(k - 1)] = value;
        }
        ConfigBlock block;
        // An unexpected refusal ends the whole test here, since comparing the block would tell
        // nothing further.
        ASSERT_TRUE(pack(config, block).ok());
        EXPECT_EQ(toBytes(block), expected);
    }
}

// The accepted indexes run from 0 to 239 for auto acknowledge, 0 to 119 for ringback and 0 to 12
// for delays. The rows just past each end and those with -1 give the same refusal. One refusal is
// reported per call, in the order auto acknowledge, delays, ringback.
TEST(PackConfig, RefusesWhatThePanelCannotBeSent) {
    struct Case {
        const char* name;
        void (*edit)(PanelConfig&);
        PackRefusal refusal;
        int input;
    };
    // clang-format off
    const Case cases[] = {
        {"auto ack on, none",          [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = -1; },
         PackRefusal::AutoAckTimeNotSelected, 0},
        {"ringback on, none",          [](PanelConfig& c) { c.ringbackEnabled = true; c.ringbackTime = -1; },
         PackRefusal::RingbackTimeNotSelected, 0},
        {"both on, none: one refusal", [](PanelConfig& c) {
             // Both times are missing, yet the result has room for one refusal, and auto
             // acknowledge is the one reported.
             c.autoAckEnabled = true; c.autoAckTime = -1; c.ringbackEnabled = true; c.ringbackTime = -1; },
         PackRefusal::AutoAckTimeNotSelected, 0},
        {"auto ack on, beyond list",   [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = 240; },
         PackRefusal::AutoAckTimeNotSelected, 0},
        {"ringback on, beyond list",   [](PanelConfig& c) { c.ringbackEnabled = true; c.ringbackTime = 120; },
         PackRefusal::RingbackTimeNotSelected, 0},
        {"delay none names its input", [](PanelConfig& c) { c.input(40).delay = -1; },
         PackRefusal::DelayNotSelected, 40},
        {"lowest such input",          [](PanelConfig& c) { c.input(64).delay = -1; c.input(5).delay = -1; },
         PackRefusal::DelayNotSelected, 5},
        {"delay beyond list",          [](PanelConfig& c) { c.input(1).delay = 13; },
         PackRefusal::DelayNotSelected, 1},
        {"auto ack before delays",     [](PanelConfig& c) {
             // Input 2 is wrong as well, but the result must not name it: the input stays 0
             // because the refusal is about the auto acknowledge time.
             c.autoAckEnabled = true; c.autoAckTime = -1; c.input(2).delay = -1; },
         PackRefusal::AutoAckTimeNotSelected, 0},
        {"delays before ringback",     [](PanelConfig& c) {
             // Together with the row above this pins the order. Moving the ringback check ahead of
             // the delays would change which message a user gets.
             c.ringbackEnabled = true; c.ringbackTime = -1; c.input(2).delay = -1; },
         PackRefusal::DelayNotSelected, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig config;
        c.edit(config);
        ConfigBlock block;
        // The block's content is not compared after a refusal, so nothing here promises what it
        // holds then.
        const PackResult result = pack(config, block);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.refusal, c.refusal);
        // The input number is 1-based. Zero stands for a refusal that concerns no single input,
        // and of several bad delays the lowest input is named.
        EXPECT_EQ(result.input, c.input);
    }
}

}  // namespace
}  // namespace ornak
