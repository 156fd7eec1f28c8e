// Differences between two configurations as a person reads them, and between a written block
// and a panel's read-back as the panel acts on them.

#include "document/differences.h"

#include <gtest/gtest.h>

#include <ostream>

#include "document/difference_lines.h"
#include "document/fingerprint.h"

namespace ornak {

// Stands in ornak, outside the unnamed namespace, because GoogleTest finds PrintTo through the
// namespace of its argument and would not find it inside.
inline void PrintTo(const Difference& d, std::ostream* os) {
    *os << "{input " << d.input << ", " << settingName(d.setting) << ", \"" << d.first << "\", \""
        << d.second << "\"}";
}

namespace {

using Edit = void (*)(PanelConfig&);

// The new configuration is the first side, so the first text is the default and the second the
// edited value. Input 0 stands for the panel as a whole. Times are kept one below what is shown:
// autoAckTime 14 reads "15 s" and ringbackTime 119 reads "120 min". A time is listed here even
// while its feature is off, unlike in panelDifferences.
TEST(Differences, OneEntryPerDifferingSettingWithItsTexts) {
    struct Case {
        const char* name;
        Edit edit;
        std::vector<Difference> expected;  // first: a new configuration, second: edited
    };
    // clang-format off
    const Case cases[] = {
        {"equal", [](PanelConfig&) {}, {}},
        {"point count", [](PanelConfig& c) { c.pointCount = 48; },
         {{0, Setting::PointCount, "16", "48"}}},
        {"auto acknowledge on at 15 s", [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = 14; },
         {{0, Setting::AutoAck, "off", "on"}, {0, Setting::AutoAckTime, "1 s", "15 s"}}},
        {"flash rate", [](PanelConfig& c) { c.flashingRate = 1000; },
         {{0, Setting::FlashRate, "250 ms", "1000 ms"}}},
        {"addresses", [](PanelConfig& c) { c.currentAddress = "12"; c.newAddress = ""; },
         {{0, Setting::CurrentAddress, "1", "12"}, {0, Setting::NewAddress, "1", "(empty)"}}},
        {"common delay with nothing selected", [](PanelConfig& c) { c.commonDelay = -1; },
         {{0, Setting::CommonDelay, "0 s", "none"}}},
        {"ringback time only, feature off", [](PanelConfig& c) { c.ringbackTime = 119; },
         {{0, Setting::RingbackTime, "1 min", "120 min"}}},
        {"every setting of input 64", [](PanelConfig& c) {
             // The values are contact, reset, sounder, use, mode and delay, in that order; a delay
             // of 6 is six steps of 0.2 s. Input 64 is the last one, so a loop that ends one short
             // is caught.
             c.input(64) = {InputType::NC, FaultType::Auto, OutputType::Bell, OutputBoth::Both,
                            FaultIndicator::Indicator, 6};
         },
         {{64, Setting::Contact, "NO", "NC"}, {64, Setting::Reset, "MANUAL", "AUTO"},
          {64, Setting::Sounder, "BUZZER", "BELL"}, {64, Setting::Use, "SINGLE", "BOTH"},
          {64, Setting::Mode, "ALARM", "INDICATOR"}, {64, Setting::Delay, "0 s", "1.2 s"}}},
        // Listed panel-wide first, in the window's order, then by input.
        {"order", [](PanelConfig& c) {
             // The edits run in exactly the reverse of the expected order. The configuration keeps
             // no trace of that, so the sequence has to come from differences itself.
             c.input(2).delay = -1;
             c.input(1).faultType = FaultType::Auto;
             c.ringbackEnabled = true;
             c.pointCount = 64;
         },
         {{0, Setting::PointCount, "16", "64"}, {0, Setting::Ringback, "off", "on"},
          {1, Setting::Reset, "MANUAL", "AUTO"}, {2, Setting::Delay, "0 s", "none"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig edited;
        c.edit(edited);
        EXPECT_EQ(differences(PanelConfig{}, edited), c.expected);
    }
}

// The lines a person reads when every setting differs: each names its own setting, in the
// window's order, with both values.
TEST(DifferenceLines, EverySettingUnderItsOwnName) {
    // Each value must differ from its default, or its line would be missing from the result. The
    // time entries 29 and 4 read as 30 s and 5 min, while the delays 1 and 2 read as 0.2 s and 0.4
    // s.
    PanelConfig other;
    other.pointCount = 24;
    other.autoAckEnabled = true;
    other.autoAckTime = 29;
    other.flashingRate = 500;
    other.currentAddress = "2";
    other.newAddress = "3";
    other.commonDelay = 1;
    other.ringbackEnabled = true;
    other.ringbackTime = 4;
    other.input(2) = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                      OutputBoth::Both, FaultIndicator::Indicator, 2};
    // The labels go to the sides in argument order, so swapping one pair without the other would
    // show each value under the wrong name.
    EXPECT_EQ(differenceLines(differences(PanelConfig{}, other), "file", "panel"),
              (std::vector<std::string>{
                  "Point count: file 16, panel 24",
                  "Auto acknowledge: file off, panel on",
                  "Auto acknowledge time: file 1 s, panel 30 s",
                  "Flash rate: file 250 ms, panel 500 ms",
                  "Current address: file 1, panel 2",
                  "New address: file 1, panel 3",
                  "Common delay: file 0 s, panel 0.2 s",
                  "Ringback: file off, panel on",
                  "Ringback time: file 1 min, panel 5 min",
                  "INPUT 2 Contact: file NO, panel NC",
                  "INPUT 2 Reset: file MANUAL, panel AUTO",
                  "INPUT 2 Sounder: file BUZZER, panel BELL",
                  "INPUT 2 Sounder use: file SINGLE, panel BOTH",
                  "INPUT 2 Mode: file ALARM, panel INDICATOR",
                  "INPUT 2 Delay: file 0 s, panel 0.4 s",
              }));
}

// Read data R1..R113 that a panel holding block sends back: B46 dropped, R112 and R113 0.
ReadData readBack(const ConfigBlock& block) {
    ReadData r{};
    for (std::size_t k = 1; k <= 45; ++k) {
        r[k - 1] = block[k - 1];
    }
    // B46 sits at block[45] and is skipped, so from here on each byte moves down one place: R46 is
    // B47, and R111 is B112, the last byte of the block.
    for (std::size_t k = 46; k <= 111; ++k) {
        r[k - 1] = block[k];
    }
    return r;
}

ConfigBlock written(Edit edit) {
    PanelConfig c;
    edit(c);
    // value() throws when there is no block, so an edit must leave a configuration that can be
    // written; a feature switched on with no time selected, for instance, would end the test here.
    return blockToWrite(c).block.value();
}

// Both sides start from a new configuration and get their own edit. A setting is left out only
// when it has no effect on either side: ringback on against off still reports the time, and BELL
// against BUZZER is reported once one side uses a single sounder.
TEST(PanelDifferences, LeaveOutWhatThePanelDoesNotActOn) {
    struct Case {
        const char* name;
        Edit ours;
        Edit panel;
        std::vector<Difference> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"the editor's own fields", [](PanelConfig& c) { c.newAddress = "9"; c.commonDelay = 3; },
         [](PanelConfig&) {}, {}},
        {"a time while its feature is off on both sides", [](PanelConfig& c) { c.autoAckTime = 5; },
         [](PanelConfig& c) { c.autoAckTime = -1; c.ringbackTime = 7; }, {}},
        {"a time while on", [](PanelConfig& c) { c.ringbackEnabled = true; },
         [](PanelConfig& c) { c.ringbackTime = -1; },
         {{0, Setting::Ringback, "on", "off"}, {0, Setting::RingbackTime, "1 min", "none"}}},
        {"the sounder under both sounders",
         [](PanelConfig& c) { c.input(4).outputBoth = OutputBoth::Both; },
         [](PanelConfig& c) { c.input(4).outputBoth = OutputBoth::Both;
                              c.input(4).outputType = OutputType::Bell; }, {}},
        {"an indicator's reset, sounder and use",
         [](PanelConfig& c) { c.input(5).faultIndicator = FaultIndicator::Indicator; },
         [](PanelConfig& c) { c.input(5) = {InputType::NO, FaultType::Auto, OutputType::Bell,
                                            OutputBoth::Both, FaultIndicator::Indicator, 0}; }, {}},
        {"the sounder where one side is on one sounder",
         [](PanelConfig& c) { c.input(6).outputType = OutputType::Bell; },
         [](PanelConfig& c) { c.input(6).outputBoth = OutputBoth::Both; },
         {{6, Setting::Sounder, "BELL", "BUZZER"}, {6, Setting::Use, "SINGLE", "BOTH"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig ours;
        PanelConfig panel;
        c.ours(ours);
        c.panel(panel);
        EXPECT_EQ(panelDifferences(ours, panel), c.expected);
    }
}

// The comparison works on the bytes sent and read back, not on two configurations, so it also
// reports what panelDifferences leaves out, such as a time byte changed while its feature is off.
// A value that fits no setting is shown as a byte or code.
TEST(VerifyDifferences, ComparesWhatThePanelActsOn) {
    struct Case {
        const char* name;
        Edit edit;                                    // the configuration written
        // Numbered from 1. In the bytes that hold one bit per input, a cleared bit is the other
        // choice: R10 = 0xFE clears bit 0 and turns input 9's reset to AUTO, R40 = 0x7F clears bit
        // 7 and turns input 64's mode to INDICATOR.
        std::vector<std::pair<int, std::uint8_t>> r;  // Rk the panel holds instead
        std::vector<Difference> expected;
    };
    const Edit plain = [](PanelConfig&) {};
    // Entry 14 is sent as 15, the number of seconds itself, so a panel holding 30 in R42 reads as
    // 30 s and one holding 0 as none.
    const Edit autoAckOn = [](PanelConfig& c) {
        c.autoAckEnabled = true;
        c.autoAckTime = 14;
    };
    // Entry 2 is sent as 3 minutes. A 121 in R111 matches no time that can be selected, hence
    // "code 121".
    const Edit ringbackOn = [](PanelConfig& c) {
        c.ringbackEnabled = true;
        c.ringbackTime = 2;
    };
    // clang-format off
    const Case cases[] = {
        {"stored as sent", plain, {}, {}},
        // R112 and R113 stand for no byte of the block; B46 has no place in the read data.
        {"bytes beyond the block", plain, {{112, 0x55}, {113, 0xAA}}, {}},
        {"the filler byte", plain, {{45, 0x00}}, {{0, Setting::Filler, "byte 0xF0", "byte 0x00"}}},
        {"input 9 reset", plain, {{10, 0xFE}}, {{9, Setting::Reset, "MANUAL", "AUTO"}}},
        {"input 64 mode", plain, {{40, 0x7F}}, {{64, Setting::Mode, "ALARM", "INDICATOR"}}},
        {"input 1 contact and sounder use", plain, {{1, 0xFE}, {25, 0xFE}},
         {{1, Setting::Contact, "NO", "NC"}, {1, Setting::Use, "SINGLE", "BOTH"}}},
        {"input 17 sounder", plain, {{19, 0xFE}}, {{17, Setting::Sounder, "BUZZER", "BELL"}}},
        {"delay of input 1 and of input 64", plain, {{46, 6}, {109, 13}},
         {{1, Setting::Delay, "0 s", "1.2 s"}, {64, Setting::Delay, "0 s", "code 13"}}},
        {"point count and flash rate", plain, {{44, 24}, {43, 13}},
         {{0, Setting::PointCount, "16", "24"}, {0, Setting::FlashRate, "250 ms", "code 13"}}},
        {"point count the panel cannot have", plain, {{44, 17}},
         {{0, Setting::PointCount, "16", "code 17"}}},
        {"auto acknowledge switched off", autoAckOn, {{41, 0xF0}},
         {{0, Setting::AutoAck, "on", "off"}}},
        {"auto acknowledge time", autoAckOn, {{42, 30}},
         {{0, Setting::AutoAckTime, "15 s", "30 s"}}},
        {"auto acknowledge time none", autoAckOn, {{42, 0}},
         {{0, Setting::AutoAckTime, "15 s", "none"}}},
        {"auto acknowledge flag not understood", plain, {{41, 0x55}, {42, 9}},
         {{0, Setting::AutoAck, "off", "byte 0x55"}, {0, Setting::AutoAckTime, "1 s", "9 s"}}},
        // Off on both sides: the panel still keeps the time byte it was sent.
        {"auto acknowledge time while off", plain, {{42, 0}},
         {{0, Setting::AutoAckTime, "1 s", "none"}}},
        {"ringback time", ringbackOn, {{111, 121}},
         {{0, Setting::RingbackTime, "3 min", "code 121"}}},
        {"ringback switched on by the panel", plain, {{110, 1}},
         {{0, Setting::Ringback, "off", "on"}}},
        {"ringback time while off", plain, {{111, 7}},
         {{0, Setting::RingbackTime, "1 min", "7 min"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigBlock block = written(c.edit);
        // Starts as a faithful copy, so the bytes listed in the case are the only ones changed and
        // the expected list has to be complete.
        ReadData panel = readBack(block);
        for (const auto& [k, value] : c.r) {
            panel[static_cast<std::size_t>(k - 1)] = value;
        }
        EXPECT_EQ(verifyDifferences(block, panel), c.expected);
    }
}

// A panel that stores any byte of the block otherwise than it was sent fails the check: every
// byte the read returns (all but B46) is compared, whatever the configuration.
TEST(VerifyDifferences, APanelThatChangesAnyReturnedByteDiffers) {
    const Edit configurations[] = {
        [](PanelConfig&) {},
        [](PanelConfig& c) {
            c.autoAckEnabled = true;
            c.autoAckTime = 239;
            c.ringbackEnabled = true;
            c.ringbackTime = 119;
            c.pointCount = 64;
            for (int n = 1; n <= kInputCount; ++n) {
                // Each input is an indicator under BOTH, the states in which panelDifferences
                // ignores reset, sounder and use; this check must report them all the same. The
                // delays n % 13 run from 0 to 12 and never reach -1, so the block can be written.
                c.input(n) = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                              OutputBoth::Both, FaultIndicator::Indicator, n % 13};
            }
        },
    };
    for (const Edit edit : configurations) {
        const ConfigBlock block = written(edit);
        for (std::size_t b = 1; b <= block.size(); ++b) {
            if (b == 46) {
                continue;  // the address byte: the read data has no place for it
            }
            // The same shift as in readBack: B45 is compared at R45, B47 at R46.
            const std::size_t r = b < 46 ? b : b - 1;
            // XOR with a mask other than 0 always changes the byte: here the lowest bit, the
            // highest bit, or all eight.
            for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                SCOPED_TRACE("B" + std::to_string(b) + " ^ " + std::to_string(flip));
                // A fresh copy for each mask; otherwise the changes would add up, and 0x01
                // followed by 0x80 would test 0x81.
                ReadData panel = readBack(block);
                panel[r - 1] ^= flip;
                // The text depends on the byte, so only the presence of a difference is asked for.
                // A delay of 0 in R46 turned into 0x80 fits no delay, for example, and still must
                // not pass as unchanged.
                EXPECT_FALSE(verifyDifferences(block, panel).empty());
            }
        }
    }
}

TEST(DifferenceLines, NameTheSettingAndBothSides) {
    EXPECT_EQ(differenceLine({0, Setting::PointCount, "16", "24"}, "file", "panel"),
              "Point count: file 16, panel 24");
    EXPECT_EQ(differenceLine({3, Setting::Use, "SINGLE", "BOTH"}, "written", "panel"),
              "INPUT 3 Sounder use: written SINGLE, panel BOTH");

    // A read-back's lines, in the order of verifyDifferences.
    const ConfigBlock block = written([](PanelConfig&) {});
    ReadData panel = readBack(block);
    EXPECT_TRUE(differenceLines(verifyDifferences(block, panel), "written", "panel").empty());
    panel[43] = 24;   // R44, the point count
    panel[44] = 0;    // R45, the filler byte
    // Clearing bit 2 changes the third input of the first byte. R1 comes before R44 and R45, yet
    // its line is expected last: panel-wide settings are listed first, whatever the byte order.
    panel[0] = 0xFB;  // R1: input 3 "NC"
    EXPECT_EQ(differenceLines(verifyDifferences(block, panel), "written", "panel"),
              (std::vector<std::string>{"Point count: written 16, panel 24",
                                        "Filler byte: written byte 0xF0, panel byte 0x00",
                                        "INPUT 3 Contact: written NO, panel NC"}));
}

}  // namespace
}  // namespace ornak
