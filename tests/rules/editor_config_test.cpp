// The editor's configuration without a window: a read runs the rows' setters with their
// reactions and the time boxes' handling, where a bare PanelConfig takes the bytes as they are.

#include "rules/editor_config.h"

#include <gtest/gtest.h>

#include "protocol/unpack.h"

namespace ornak {
namespace {

// R1 to R113 of a panel with a new configuration; element k - 1 holds Rk.
ReadData newPanelData() {
    ReadData r{};
    for (int k = 1; k <= 40; ++k) {
        r[k - 1] = 0xFF;
    }
    r[41 - 1] = 0xF0;
    r[42 - 1] = 0x01;
    r[43 - 1] = 0x19;
    r[44 - 1] = 0x10;
    r[45 - 1] = 0xF0;
    r[111 - 1] = 0x01;
    return r;
}

constexpr InputRowState kIndicatorRow{InputType::NO,
                                      FaultType::Manual,
                                      OutputType::Buzzer,
                                      OutputBoth::Single,
                                      FaultIndicator::Indicator,
                                      false,
                                      false,
                                      false};

TEST(EditorConfigTest, ReadRunsTheRowSettersWithTheirReactions) {
    EditorConfig editor;
    // Input 3 is an alarm with Auto, Both and Bell before the read.
    editor.row(3).setFaultType(FaultType::Auto);
    editor.row(3).setOutputBoth(OutputBoth::Both);
    editor.row(3).setOutputType(OutputType::Bell);
    // The read makes input 3 an indicator and says AUTO and BELL for it; input 10 NC; input 12
    // BOTH; input 1 a delay out of range.
    ReadData data = newPanelData();
    data[2 - 1] = 0xFD;   // input 10 NC
    data[9 - 1] = 0xFB;   // input 3 AUTO
    data[17 - 1] = 0xFB;  // input 3 BELL
    data[26 - 1] = 0xF7;  // input 12 BOTH
    data[33 - 1] = 0xFB;  // input 3 INDICATOR
    data[46 - 1] = 0x0D;
    data[47 - 1] = 0x06;
    UnpackConfig(0x07, data, editor);

    PanelConfig expected;
    expected.currentAddress = "7";
    expected.input(3).faultIndicator = FaultIndicator::Indicator;
    expected.input(10).inputType = InputType::NC;
    expected.input(12).outputBoth = OutputBoth::Both;
    expected.input(2).delay = 6;
    EXPECT_EQ(editor.snapshot(), expected);
    EXPECT_EQ(editor.row(3).state(), kIndicatorRow);
    EXPECT_FALSE(editor.row(12).isEnabled(RowControl::Bell));

    // A bare configuration takes the bytes as they are.
    PanelConfig bare;
    PanelConfigTarget bareTarget(bare);
    UnpackConfig(0x07, data, bareTarget);
    EXPECT_EQ(bare.input(3).faultType, FaultType::Auto);
    EXPECT_EQ(bare.input(3).outputType, OutputType::Bell);

    // Read back as an alarm, input 3 is reset whatever the bytes say for it.
    data[33 - 1] = 0xFF;
    data[25 - 1] = 0xFB;  // input 3 BOTH
    UnpackConfig(0x07, data, editor);
    expected.input(3).faultIndicator = FaultIndicator::Fault;
    EXPECT_EQ(editor.snapshot(), expected);
    EXPECT_EQ(editor.row(3).state(), InputRowState{});
}

TEST(EditorConfigTest, UntickedTimeBoxClearsItsTimeAndLeavesTheOtherOne) {
    EditorConfig editor;
    editor.setAutoAckEnabled(true);
    editor.setAutoAckTime(14);
    editor.setRingbackEnabled(true);
    editor.setRingbackTime(9);
    editor.runAutoAckHandler();  // ticked: the selection stays
    EXPECT_EQ(editor.snapshot().autoAckTime, 14);

    editor.setRingbackEnabled(false);
    PanelConfig c = editor.snapshot();
    EXPECT_FALSE(c.ringbackEnabled);
    EXPECT_EQ(c.ringbackTime, -1);
    EXPECT_TRUE(c.autoAckEnabled);
    EXPECT_EQ(c.autoAckTime, 14);

    editor.setRingbackEnabled(true);  // ticking selects nothing
    EXPECT_EQ(editor.snapshot().ringbackTime, -1);
    editor.setRingbackTime(120);  // no such entry
    EXPECT_EQ(editor.snapshot().ringbackTime, -1);

    // A read with time code 0 switches auto acknowledge off with nothing selected; ringback on
    // with a time; flashing rate and point count out of range leave theirs.
    ReadData data = newPanelData();
    data[41 - 1] = 0x0F;
    data[42 - 1] = 0x00;
    data[43 - 1] = 0x0D;
    data[44 - 1] = 0x28;
    data[110 - 1] = 0x01;
    data[111 - 1] = 0x78;
    UnpackConfig(0x01, data, editor);
    c = editor.snapshot();
    EXPECT_FALSE(c.autoAckEnabled);
    EXPECT_EQ(c.autoAckTime, -1);
    EXPECT_TRUE(c.ringbackEnabled);
    EXPECT_EQ(c.ringbackTime, 119);
    EXPECT_EQ(c.flashingRate, 250);
    EXPECT_EQ(c.pointCount, 40);
}

}  // namespace
}  // namespace ornak
