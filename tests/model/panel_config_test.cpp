/*
 * Checks a default-made configuration, the lookup of its inputs by number, equality, and the two
 * predicates for listed values. Each test makes its own objects, so no edit reaches another test
 * and the tests can run in any order. The equality test walks a table of edits to a single field,
 * applies each to a default object and compares the result with an unedited one.
 */
#include "model/panel_config.h"

#include <gtest/gtest.h>

namespace ornak {
namespace {

TEST(PanelConfig, NewConfigurationHoldsTheDefaultsOfANewPanel) {
    const PanelConfig config;

    // ASSERT ends the test on a wrong size, so the loop does not go on to ask for records that may
    // not be there.
    ASSERT_EQ(config.inputs.size(), 64U);
    for (int n = 1; n <= 64; ++n) {
        SCOPED_TRACE("input " + std::to_string(n));
        const InputSetting& input = config.input(n);
        EXPECT_EQ(toText(input.inputType), "NO");
        EXPECT_EQ(toText(input.faultType), "MANUAL");
        EXPECT_EQ(toText(input.outputType), "BUZZER");
        EXPECT_EQ(toText(input.outputBoth), "SINGLE");
        EXPECT_EQ(toText(input.faultIndicator), "FAULT");
        EXPECT_EQ(input.delay, 0);
    }
    EXPECT_EQ(config.pointCount, 16);
    EXPECT_EQ(config.flashingRate, 250);
    EXPECT_FALSE(config.autoAckEnabled);
    EXPECT_EQ(config.autoAckTime, 0);
    EXPECT_FALSE(config.ringbackEnabled);
    EXPECT_EQ(config.ringbackTime, 0);
    EXPECT_EQ(config.commonDelay, 0);
    EXPECT_EQ(config.currentAddress, "1");
    EXPECT_EQ(config.newAddress, "1");
}

TEST(PanelConfig, InputNumberOneToSixtyFourNamesItsOwnRecord) {
    PanelConfig config;
    // Written by number and read back by position: input(1) has to be the first record and
    // input(64) the last, so a lookup that is off by one fails here.
    config.input(1).delay = 1;
    config.input(64).delay = 12;

    EXPECT_EQ(config.inputs.front().delay, 1);
    EXPECT_EQ(config.inputs.back().delay, 12);
    EXPECT_THROW(config.input(0), std::out_of_range);
    EXPECT_THROW(config.input(65), std::out_of_range);
}

TEST(PanelConfig, EqualityWeighsEveryField) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the edits in the table capture nothing.
        void (*edit)(PanelConfig&);
    };
    // clang-format off
    const Case cases[] = {
        {"input 64 delay",    [](PanelConfig& c) { c.input(64).delay = 3; }},
        {"input 17 type",     [](PanelConfig& c) { c.input(17).inputType = InputType::NC; }},
        {"input 2 indicator", [](PanelConfig& c) { c.input(2).faultIndicator = FaultIndicator::Indicator; }},
        {"point count",       [](PanelConfig& c) { c.pointCount = 64; }},
        {"flashing rate",     [](PanelConfig& c) { c.flashingRate = 1000; }},
        {"auto ack flag",     [](PanelConfig& c) { c.autoAckEnabled = true; }},
        {"auto ack time",     [](PanelConfig& c) { c.autoAckTime = -1; }},
        {"ringback flag",     [](PanelConfig& c) { c.ringbackEnabled = true; }},
        {"ringback time",     [](PanelConfig& c) { c.ringbackTime = 119; }},
        {"common delay",      [](PanelConfig& c) { c.commonDelay = -1; }},
        {"current address",   [](PanelConfig& c) { c.currentAddress = "7"; }},
        {"new address",       [](PanelConfig& c) { c.newAddress = "7"; }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelConfig edited;
        c.edit(edited);
        EXPECT_NE(edited, PanelConfig{});
        EXPECT_NE(PanelConfig{}, edited);
        // Another configuration edited alike is equal: the same values, not the same object.
        PanelConfig again;
        c.edit(again);
        EXPECT_EQ(edited, again);
    }
}

TEST(PanelConfig, PointCountsAndFlashingRatesAreTheirListsOnly) {
    for (int count : {16, 24, 32, 40, 48, 56, 64}) {
        EXPECT_TRUE(isPointCount(count)) << count;
    }
    // 17 and 63 lie one off a listed count, and 8 and 72 carry the step of 8 past either end. 256
    // + 16 = 272 would pass as 16 if only its low eight bits were looked at.
    for (int count : {0, 8, 17, 63, 72, 256 + 16}) {
        EXPECT_FALSE(isPointCount(count)) << count;
    }
    for (int rate : {125, 250, 375, 500, 625, 750, 875, 1000}) {
        EXPECT_TRUE(isFlashingRate(rate)) << rate;
    }
    // 126 is one off the first rate, and 1125 is the next step of 125 after the last.
    for (int rate : {0, 120, 126, 1125}) {
        EXPECT_FALSE(isFlashingRate(rate)) << rate;
    }
}

}  // namespace
}  // namespace ornak
