/*
 * Checks how the 113 bytes read from a panel turn into configuration fields. The tests take one
 * default read, replace a few bytes in it and let UnpackConfig write through a target: either
 * PanelConfigTarget, whose configuration is then examined, or RecordingTarget, whose log shows
 * which operations ran and in what order. The last test packs the result of a read again and
 * compares the bytes. Byte numbers in names and tables count from 1, so Rk sits at index k - 1.
 */
#include "protocol/unpack.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config_printer.h"
#include "protocol/config_block.h"
#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;

// Read data of a panel holding a new configuration: R1-R113.
ReadData defaultReadData() {
    // Set bits in R1-R40 stand for NO, MANUAL, BUZZER, SINGLE and FAULT. F0 in R41 is auto ack
    // off, 01 in R42 and R111 is time index 0, 19 hex (25) in R43 is 250 ms and 10 hex in R44 is
    // 16 points.
    const Bytes bytes =
        hex("FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF"  // R1-R24
            " FF FF FF FF FF FF FF FF  FF FF FF FF FF FF FF FF"                          // R25-R40
            " F0 01 19 10 F0"                                                            // R41-R45
            " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"                          // R46-R109
            " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
            " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
            " 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
            " 00 01 00 00");  // R110-R113
    ReadData data{};
    EXPECT_EQ(bytes.size(), data.size());
    std::copy(bytes.begin(), bytes.end(), data.begin());
    return data;
}

// Takes byte numbers from 1 to 113 with their values: {44, 40} puts 40 at index 43. A number
// listed twice ends up with its last value.
ReadData withBytes(std::vector<std::pair<int, std::uint8_t>> bytes) {
    ReadData data = defaultReadData();
    for (const auto& [k, value] : bytes) {
        data[static_cast<std::size_t>(k - 1)] = value;
    }
    return data;
}

// A configuration far from the defaults, so that a field the read leaves alone shows it.
PanelConfig editedConfig() {
    PanelConfig c;
    for (InputSetting& input : c.inputs) {
        input = {InputType::NC,    FaultType::Auto,           OutputType::Bell,
                 OutputBoth::Both, FaultIndicator::Indicator, 9};
    }
    // The default read carries 16 points, 250 ms, both flags off and time index 0, so none of
    // these values can come from it.
    c.pointCount = 48;
    c.flashingRate = 750;
    c.autoAckEnabled = true;
    c.autoAckTime = 99;
    c.ringbackEnabled = true;
    c.ringbackTime = 59;
    c.commonDelay = 4;
    c.currentAddress = "3";
    c.newAddress = "9";
    return c;
}

// What the default read data makes of editedConfig(): all it carries, and the editor's own
// common delay and new address kept.
PanelConfig defaultsRead() {
    // A fresh PanelConfig already equals what the default bytes unpack to, including the current
    // address "1" for the reply address 0x01 that the table test passes. Only the two fields a
    // read never sets have to be carried over from editedConfig().
    PanelConfig c;
    c.commonDelay = 4;
    c.newAddress = "9";
    return c;
}

// In the bitmap rows eight bytes hold one setting, lowest bit first, and a cleared bit selects the
// option named in the row. R30 F7 lies in the group R25-R32 and clears bit 3, which makes it input
// (30 - 25) * 8 + 3 + 1 = 44.
TEST(UnpackConfig, EachByteDecidesItsField) {
    // Time codes are one above the list index: R42 15 gives index 14. The highest codes that
    // select an entry are 239 for R42 and 120 for R111. Codes above them give -1 and leave the
    // flag alone, while 0 gives -1 and also turns the flag off.
    struct Case {
        const char* name;
        // Rate codes are a tenth of the milliseconds, rounded down: 0x25 is 37 and gives 375. The
        // code has to match exactly, so 13, next to the 12 of 125 ms, selects no rate.
        std::vector<std::pair<int, std::uint8_t>> bytes;  // Rk := value, all else as by default
        // The lambdas convert to this plain function pointer because they capture nothing; one
        // with a capture would not compile here.
        void (*expect)(PanelConfig&);                     // the change against defaultsRead()
    };
    // clang-format off
    const Case cases[] = {
        {"default data",           {},                          [](PanelConfig&) {}},
        {"R2 FE: input 9 NC",      {{2, 0xFE}},                 [](PanelConfig& c) { c.input(9).inputType = InputType::NC; }},
        {"R16 7F: input 64 AUTO",  {{16, 0x7F}},                [](PanelConfig& c) { c.input(64).faultType = FaultType::Auto; }},
        {"R21 FE: input 33 BELL",  {{21, 0xFE}},                [](PanelConfig& c) { c.input(33).outputType = OutputType::Bell; }},
        {"R30 F7: input 44 BOTH",  {{30, 0xF7}},                [](PanelConfig& c) { c.input(44).outputBoth = OutputBoth::Both; }},
        {"R40 7F: input 64 INDICATOR", {{40, 0x7F}},            [](PanelConfig& c) { c.input(64).faultIndicator = FaultIndicator::Indicator; }},
        {"R41 0F: auto ack on",    {{41, 0x0F}},                [](PanelConfig& c) { c.autoAckEnabled = true; }},
        {"R41 other: flag kept",   {{41, 0x55}},                [](PanelConfig& c) { c.autoAckEnabled = true; }},
        {"R41 00: flag kept",      {{41, 0x00}},                [](PanelConfig& c) { c.autoAckEnabled = true; }},
        {"R42 0: off, none",       {{42, 0}},                   [](PanelConfig& c) { c.autoAckTime = -1; }},
        {"R41 0F, R42 0: off, none", {{41, 0x0F}, {42, 0}},     [](PanelConfig& c) { c.autoAckTime = -1; }},
        {"R41 other, R42 0: off",  {{41, 0x55}, {42, 0}},       [](PanelConfig& c) { c.autoAckTime = -1; }},
        {"R42 15",                 {{41, 0x0F}, {42, 15}},      [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = 14; }},
        {"R42 239",                {{42, 239}},                 [](PanelConfig& c) { c.autoAckTime = 238; }},
        {"R42 240: none",          {{41, 0x0F}, {42, 240}},     [](PanelConfig& c) { c.autoAckEnabled = true; c.autoAckTime = -1; }},
        {"R42 255: none",          {{42, 255}},                 [](PanelConfig& c) { c.autoAckTime = -1; }},
        {"R43 0C: 125",            {{43, 0x0C}},                [](PanelConfig& c) { c.flashingRate = 125; }},
        {"R43 25: 375",            {{43, 0x25}},                [](PanelConfig& c) { c.flashingRate = 375; }},
        {"R43 32: 500",            {{43, 0x32}},                [](PanelConfig& c) { c.flashingRate = 500; }},
        {"R43 3E: 625",            {{43, 0x3E}},                [](PanelConfig& c) { c.flashingRate = 625; }},
        {"R43 4B: 750",            {{43, 0x4B}},                [](PanelConfig& c) { c.flashingRate = 750; }},
        {"R43 57: 875",            {{43, 0x57}},                [](PanelConfig& c) { c.flashingRate = 875; }},
        {"R43 64: 1000",           {{43, 0x64}},                [](PanelConfig& c) { c.flashingRate = 1000; }},
        {"R43 13: rate kept",      {{43, 13}},                  [](PanelConfig& c) { c.flashingRate = 750; }},
        {"R43 0: rate kept",       {{43, 0}},                   [](PanelConfig& c) { c.flashingRate = 750; }},
        {"R43 7D: rate kept",      {{43, 0x7D}},                [](PanelConfig& c) { c.flashingRate = 750; }},
        {"R44 40",                 {{44, 40}},                  [](PanelConfig& c) { c.pointCount = 40; }},
        {"R44 64",                 {{44, 64}},                  [](PanelConfig& c) { c.pointCount = 64; }},
        {"R44 17: count kept",     {{44, 17}},                  [](PanelConfig& c) { c.pointCount = 48; }},
        {"R44 0: count kept",      {{44, 0}},                   [](PanelConfig& c) { c.pointCount = 48; }},
        {"R45 not interpreted",    {{45, 0x00}},                [](PanelConfig&) {}},
        {"R46 12: input 1 2.4",    {{46, 12}},                  [](PanelConfig& c) { c.input(1).delay = 12; }},
        {"R46 13: input 1 gets 0", {{46, 13}, {47, 5}},         [](PanelConfig& c) { c.input(2).delay = 5; }},
        {"R109 255: input 64 0",   {{108, 3}, {109, 255}},      [](PanelConfig& c) { c.input(63).delay = 3; }},
        {"R110 1: ringback on",    {{110, 1}},                  [](PanelConfig& c) { c.ringbackEnabled = true; }},
        {"R110 2: flag kept",      {{110, 2}},                  [](PanelConfig& c) { c.ringbackEnabled = true; }},
        {"R111 0: off, none",      {{111, 0}},                  [](PanelConfig& c) { c.ringbackTime = -1; }},
        {"R110 1, R111 0: off, auto ack time stays",
                                   {{42, 15}, {110, 1}, {111, 0}},
                                                                [](PanelConfig& c) { c.autoAckTime = 14; c.ringbackTime = -1; }},
        {"R111 120",               {{110, 1}, {111, 120}},      [](PanelConfig& c) { c.ringbackEnabled = true; c.ringbackTime = 119; }},
        {"R111 121: none",         {{110, 1}, {111, 121}},      [](PanelConfig& c) { c.ringbackEnabled = true; c.ringbackTime = -1; }},
        {"R111 239: none",         {{111, 239}},                [](PanelConfig& c) { c.ringbackTime = -1; }},
        {"R111 240: none",         {{111, 240}},                [](PanelConfig& c) { c.ringbackTime = -1; }},
        {"R112, R113 not interpreted", {{112, 0xFF}, {113, 0x42}}, [](PanelConfig&) {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The rows share one assertion, so a failure needs the row's name to be traceable.
        SCOPED_TRACE(c.name);
        // A new copy for each row keeps one row's writes out of the next. R41 55 is neither 0F nor
        // F0, so the flag stays on as edited; with R42 0 added, the time byte still turns it off.
        PanelConfig config = editedConfig();
        PanelConfigTarget target(config);
        // An out-of-range delay is written as 0 instead of being skipped: R46 13 takes input 1
        // from index 9 to 0, whereas an unknown rate or count leaves the edited 750 or 48
        // standing.
        UnpackConfig(0x01, withBytes(c.bytes), target);

        PanelConfig expected = defaultsRead();
        c.expect(expected);
        // Comparing whole configurations also catches a byte that reaches a field it should not.
        // In the row with R42 15 and R111 0, turning ringback off must leave the auto ack time at
        // index 14.
        EXPECT_EQ(config, expected);
    }
}

// 0x0A has to give "10" rather than "A", and 0xFF "255", so the byte counts as unsigned. The new
// address stays "9", a text that no row expects as the current address.
TEST(UnpackConfig, CurrentAddressBecomesTheDecimalTextOfTheReplyAddress) {
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x07, "7"}, {0x00, "0"}, {0xFF, "255"}, {0x0A, "10"}};
    for (const auto& [address, text] : cases) {
        PanelConfig config = editedConfig();
        PanelConfigTarget target(config);
        UnpackConfig(address, defaultReadData(), target);
        EXPECT_EQ(config.currentAddress, text);
        EXPECT_EQ(config.newAddress, "9");
    }
}

// Logs every call as "<operation> [input] [value]".
class RecordingTarget : public ConfigTarget {
public:
    // Entries stay in call order, so a comparison checks the sequence of steps as well as their
    // values.
    std::vector<std::string> log;

    void setCurrentAddress(const std::string& text) override { add("CurrentAddress " + text); }
    void setInputType(int n, InputType v) override { addInput("InputType", n, toText(v)); }
    void setFaultType(int n, FaultType v) override { addInput("FaultType", n, toText(v)); }
    void setOutputType(int n, OutputType v) override { addInput("OutputType", n, toText(v)); }
    void setOutputBoth(int n, OutputBoth v) override { addInput("OutputBoth", n, toText(v)); }
    void setFaultIndicator(int n, FaultIndicator v) override {
        addInput("Fault_Indicator", n, toText(v));
    }
    void setAutoAckEnabled(bool on) override {
        add(on ? "AutoAckEnabled on" : "AutoAckEnabled off");
    }
    // The handler is only logged and changes nothing here. Its own entry lets a test tell a flag
    // that was merely set from one whose box handling ran too.
    void runAutoAckHandler() override { add("runAutoAckHandler"); }
    void setAutoAckTime(int index) override { add("AutoAckTime " + std::to_string(index)); }
    void setFlashingRate(int ms) override { add("FlashingRate " + std::to_string(ms)); }
    void setPointCount(int count) override { add("PointCount " + std::to_string(count)); }
    void setDelay(int n, int index) override { addInput("Delay", n, std::to_string(index)); }
    void setRingbackEnabled(bool on) override {
        add(on ? "RingbackEnabled on" : "RingbackEnabled off");
    }
    void runRingbackHandler() override { add("runRingbackHandler"); }
    void setRingbackTime(int index) override { add("RingbackTime " + std::to_string(index)); }

    // The log without the per-input calls.
    std::vector<std::string> panelCalls() const {
        // Keeps the remaining entries in their order. A full read makes 6 * 64 = 384 per-input
        // calls, which would bury the few panel-wide ones.
        std::vector<std::string> calls;
        for (const std::string& entry : log) {
            if (!isInputCall(entry)) {
                calls.push_back(entry);
            }
        }
        return calls;
    }

private:
    static bool isInputCall(const std::string& entry) {
        // These names must match the ones passed to addInput, with the space that follows them
        // there. A per-input operation absent from this list would show up in panelCalls().
        for (const char* op : {"InputType ", "FaultType ", "OutputType ", "OutputBoth ",
                               "Fault_Indicator ", "Delay "}) {
            // With position 0, rfind can match only at the start of the entry, which makes this a
            // prefix test.
            if (entry.rfind(op, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    void add(std::string entry) { log.push_back(std::move(entry)); }
    void addInput(const char* op, int n, std::string_view value) {
        add(std::string(op) + " " + std::to_string(n) + " " + std::string(value));
    }
};

// Pins the complete order of a read: address, five bitmaps one after another, auto ack flag and
// time, rate, count, delays, then ringback flag and time.
TEST(UnpackConfig, WritesTheFieldsStepByStep) {
    // FB in R1 clears bit 2, which is input 3; 7F in R40 clears the top bit of the last bitmap,
    // which is input 64; R55 is the delay byte of input 55 - 45 = 10.
    RecordingTarget target;
    // Input 3 NC, input 64 INDICATOR, input 10 delay 0.4: the values show in their steps.
    UnpackConfig(0x07, withBytes({{1, 0xFB}, {40, 0x7F}, {55, 2}}), target);

    std::vector<std::string> expected{"CurrentAddress 7"};
    const std::pair<const char*, const char*> bitmaps[] = {{"InputType", "NO"},
                                                           {"FaultType", "MANUAL"},
                                                           {"OutputType", "BUZZER"},
                                                           {"OutputBoth", "SINGLE"},
                                                           {"Fault_Indicator", "FAULT"}};
    // One setting is written for all 64 inputs before the next setting starts, so the outer loop
    // runs over the settings.
    for (const auto& [op, value] : bitmaps) {
        for (int n = 1; n <= 64; ++n) {
            expected.push_back(std::string(op) + " " + std::to_string(n) + " " + value);
        }
    }
    // Entry 0 is the address, so input n of bitmap b, counted from 0, stands at 1 + 64 * b + n -
    // 1. Input 3 of the first is entry 3, and input 64 of the fifth is entry 320, the last one
    // filled so far. These two lines must run before anything is inserted ahead of them.
    expected[1 + 2] = "InputType 3 NC";
    expected[1 + 4 * 64 + 63] = "Fault_Indicator 64 INDICATOR";
    for (const char* entry :
         {"AutoAckEnabled off", "AutoAckTime 0", "FlashingRate 250", "PointCount 16"}) {
        expected.push_back(entry);
    }
    // The delays are written for all 64 inputs although the point count just set is 16.
    for (int n = 1; n <= 64; ++n) {
        expected.push_back("Delay " + std::to_string(n) + (n == 10 ? " 2" : " 0"));
    }
    expected.push_back("RingbackEnabled off");
    expected.push_back("RingbackTime 0");

    // Equality of the whole log also fails on an extra call, such as a handler run when neither
    // time byte is 0.
    EXPECT_EQ(target.log, expected);
}

// Shows what a comparison of final fields cannot: a repeated write of the same value, a handler
// call, or a setter that is not called at all.
TEST(UnpackConfig, PanelWideStepsCallWhatTheirBytesSay) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint8_t>> bytes;
        // With R42 0 the flag appears twice, first from R41 and then from the time byte, followed
        // by the handler and only then the time -1. Ringback follows the same order. Codes 240 and
        // 121 produce the -1 alone, with no second flag entry and no handler.
        Calls calls;
    };
    // clang-format off
    const Case cases[] = {
        {"R42 0 runs the box handling even with the flag off already", {{42, 0}},
         {"CurrentAddress 1", "AutoAckEnabled off", "AutoAckEnabled off", "runAutoAckHandler",
          "AutoAckTime -1", "FlashingRate 250", "PointCount 16", "RingbackEnabled off", "RingbackTime 0"}},
        {"R41 0F then R42 0", {{41, 0x0F}, {42, 0}},
         {"CurrentAddress 1", "AutoAckEnabled on", "AutoAckEnabled off", "runAutoAckHandler",
          "AutoAckTime -1", "FlashingRate 250", "PointCount 16", "RingbackEnabled off", "RingbackTime 0"}},
        {"out-of-range flag, rate and count are not set", {{41, 0x12}, {43, 13}, {44, 17}, {110, 7}},
         {"CurrentAddress 1", "AutoAckTime 0", "RingbackTime 0"}},
        {"R111 0 runs the ringback box handling", {{110, 1}, {111, 0}},
         {"CurrentAddress 1", "AutoAckEnabled off", "AutoAckTime 0", "FlashingRate 250",
          "PointCount 16", "RingbackEnabled on", "RingbackEnabled off", "runRingbackHandler",
          "RingbackTime -1"}},
        {"time codes 240 and 121 select nothing", {{41, 0x0F}, {42, 240}, {110, 1}, {111, 121}},
         {"CurrentAddress 1", "AutoAckEnabled on", "AutoAckTime -1", "FlashingRate 250",
          "PointCount 16", "RingbackEnabled on", "RingbackTime -1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target per row starts with an empty log.
        RecordingTarget target;
        UnpackConfig(0x01, withBytes(c.bytes), target);
        EXPECT_EQ(target.panelCalls(), c.calls);
    }
}

// Packing what a read produced gives back the read data where the read kept every value:
// R1-R44 as B1-B44 and R46-R111 as B47-B112.
TEST(UnpackConfig, PackingWhatWasReadGivesTheSameBytesBack) {
    // Builds a read whose values all survive unpacking. A byte that a read replaces or skips could
    // not come back: delay 13 would return as 0, and a time code of 240 selects nothing, just like
    // 0.
    auto varied = [](std::uint8_t flag, std::uint8_t ackCode, std::uint8_t flash,
                     std::uint8_t count, std::uint8_t ringFlag, std::uint8_t ringCode,
                     unsigned seed) {
        ReadData data{};
        for (std::size_t k = 1; k <= 40; ++k) {
            // The cast keeps the low eight bits, which gives the bitmap bytes mixed patterns: with
            // seed 11, k = 1 gives 48 and k = 7 gives 270 - 256 = 14. Any byte value is valid in a
            // bitmap.
            data[k - 1] = static_cast<std::uint8_t>(k * 37U + seed);
        }
        data[40] = flag;
        data[41] = ackCode;
        data[42] = flash;
        data[43] = count;
        data[44] = 0x5A;  // R45, not interpreted
        for (std::size_t n = 1; n <= 64; ++n) {
            // The remainder stays within 0 to 12, the delays a read accepts. With seed 11, input 1
            // gets 16 % 13 = 3. As 5 and 13 share no factor, any 13 neighbouring inputs cover all
            // the delays.
            data[45 + n - 1] = static_cast<std::uint8_t>((n * 5U + seed) % 13U);
        }
        data[109] = ringFlag;
        data[110] = ringCode;
        // R112 and R113 are not interpreted either, so they get arbitrary values and stay out of
        // the comparison.
        data[111] = 0xC3;
        data[112] = 0x3C;
        return data;
    };
    struct Case {
        const char* name;
        ReadData data;
    };
    // Time code 0 appears only with the flags off. Paired with an on flag it would turn that flag
    // off during the read, and the flag byte would then not come back as it was.
    const Case cases[] = {
        {"both on", varied(0x0F, 45, 75, 40, 1, 99, 11)},
        {"both on, last entries", varied(0x0F, 240 - 1, 12, 64, 1, 120, 3)},
        {"both off, first entries", varied(0xF0, 1, 100, 16, 0, 1, 200)},
        {"both off, none selected", varied(0xF0, 0, 62, 24, 0, 0, 77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig config;
        PanelConfigTarget target(config);
        UnpackConfig(0x05, c.data, target);
        ConfigBlock block{};
        // The block is worth comparing only after a successful pack. A failed ASSERT leaves the
        // whole test, so later rows do not run.
        ASSERT_TRUE(PackConfig(config, block).ok());

        const Bytes read = test::toBytes(c.data);
        const Bytes packed = test::toBytes(block);
        // The first 44 bytes have the same positions in both layouts.
        EXPECT_EQ(Bytes(packed.begin(), packed.begin() + 44),
                  Bytes(read.begin(), read.begin() + 44));
        // From here the block lies one byte further on: R46 at index 45 matches B47 at index 46.
        // The range covers 66 bytes, namely 64 delays, the ringback flag and its time, and it must
        // end exactly where the block does.
        EXPECT_EQ(Bytes(packed.begin() + 46, packed.end()),
                  Bytes(read.begin() + 45, read.begin() + 111));
    }
}

}  // namespace
}  // namespace ornak
