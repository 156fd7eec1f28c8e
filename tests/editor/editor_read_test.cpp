// A read applied to the editor model runs the rows' setters with their reactions and the time
// boxes' handling, and is one operation; a bare PanelConfig takes the bytes as they are.

#include <gtest/gtest.h>

#include "editor/editor_model.h"
#include "protocol/unpack.h"
#include "read_data.h"

namespace ornak {
namespace {

using testing::newPanelData;

constexpr InputRowState kIndicatorRow{InputType::NO,
                                      FaultType::Manual,
                                      OutputType::Buzzer,
                                      OutputBoth::Single,
                                      FaultIndicator::Indicator,
                                      false,
                                      false,
                                      false};

InputRowState rowState(const EditorModel& model, int input) {
    return model.row(input).state();
}

struct CountingListener : EditorListener {
    int told = 0;
    EditorChange last;
    void editorChanged(const EditorOutcome& outcome) override {
        ++told;
        last = outcome.change;
    }
};

TEST(EditorReadTest, ReadRunsTheRowSettersWithTheirReactionsAsOneOperation) {
    EditorModel model;
    // Input 3 is an alarm with Auto, Both and Bell before the read.
    model.setFaultType(3, FaultType::Auto);
    model.setOutputBoth(3, OutputBoth::Both);
    model.setOutputType(3, OutputType::Bell);
    CountingListener listener;
    model.addListener(listener);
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
    const EditorOutcome outcome = model.applyRead(0x07, data);

    PanelConfig expected;
    expected.currentAddress = "7";
    expected.input(3).faultIndicator = FaultIndicator::Indicator;
    expected.input(10).inputType = InputType::NC;
    expected.input(12).outputBoth = OutputBoth::Both;
    expected.input(2).delay = 6;
    EXPECT_EQ(model.config(), expected);
    EXPECT_EQ(rowState(model, 3), kIndicatorRow);
    EXPECT_FALSE(model.row(12).isEnabled(RowControl::Bell));
    EXPECT_EQ(listener.told, 1);
    EXPECT_EQ(outcome.name, "Read");
    ASSERT_EQ(outcome.change.inputs().size(), 4u);  // inputs 2, 3, 10, 12
    EXPECT_TRUE(outcome.change.changesPanel());     // the address

    // A bare configuration takes the bytes as they are.
    PanelConfig bare;
    PanelConfigTarget bareTarget(bare);
    UnpackConfig(0x07, data, bareTarget);
    EXPECT_EQ(bare.input(3).faultType, FaultType::Auto);
    EXPECT_EQ(bare.input(3).outputType, OutputType::Bell);

    // Read back as an alarm, input 3 is reset whatever the bytes say for it.
    data[33 - 1] = 0xFF;
    data[25 - 1] = 0xFB;  // input 3 BOTH
    model.applyRead(0x07, data);
    expected.input(3).faultIndicator = FaultIndicator::Fault;
    EXPECT_EQ(model.config(), expected);
    EXPECT_EQ(rowState(model, 3), InputRowState{});

    // A new panel read into a new editor changes nothing and tells no one.
    EditorModel fresh;
    fresh.addListener(listener);
    listener.told = 0;
    EXPECT_TRUE(fresh.applyRead(0x01, newPanelData()).change.empty());
    EXPECT_EQ(listener.told, 0);
}

TEST(EditorReadTest, ReadRunsTheTimeBoxHandlingAndLeavesTheWindowsOwnFields) {
    Document start;
    start.config.newAddress = "40";
    start.config.commonDelay = 7;
    start.config.autoAckEnabled = true;
    start.config.autoAckTime = 14;
    EditorModel model(start);
    // Time code 0 switches auto acknowledge off with nothing selected and its label off;
    // ringback on with a time; flashing rate and point count out of range leave theirs.
    ReadData data = newPanelData();
    data[41 - 1] = 0x0F;
    data[42 - 1] = 0x00;
    data[43 - 1] = 0x0D;
    data[44 - 1] = 0x28;
    data[110 - 1] = 0x01;
    data[111 - 1] = 0x78;
    model.applyRead(0x01, data);
    const PanelConfig& c = model.config();
    EXPECT_FALSE(c.autoAckEnabled);
    EXPECT_EQ(c.autoAckTime, -1);
    EXPECT_FALSE(model.document().editor.secondLabelEnabled);
    EXPECT_TRUE(c.ringbackEnabled);
    EXPECT_EQ(c.ringbackTime, 119);
    EXPECT_TRUE(model.document().editor.minuteLabelEnabled);
    EXPECT_EQ(c.flashingRate, 250);
    EXPECT_EQ(c.pointCount, 40);
    EXPECT_EQ(c.newAddress, "40");
    EXPECT_EQ(c.commonDelay, 7);
}

TEST(EditorReadTest, ImportRunsTheFieldsOverAllInputsAsAReadDoes) {
    // The spreadsheet says BELL and BOTH for input 5: the "Both" box's reaction, which runs
    // after every sounder has been set, leaves the buzzer; an indicator row is reset.
    std::array<InputSetting, kInputCount> inputs{};
    inputs[4].outputType = OutputType::Bell;
    inputs[4].outputBoth = OutputBoth::Both;
    inputs[5].faultType = FaultType::Auto;
    inputs[5].faultIndicator = FaultIndicator::Indicator;
    inputs[63].delay = 12;
    EditorModel model;
    const EditorOutcome outcome = model.importInputs(inputs);
    EXPECT_EQ(model.config().input(5).outputType, OutputType::Buzzer);
    EXPECT_EQ(model.config().input(5).outputBoth, OutputBoth::Both);
    EXPECT_EQ(rowState(model, 6), kIndicatorRow);
    EXPECT_EQ(model.config().input(64).delay, 12);
    EXPECT_EQ(outcome.change.inputs().size(), 3u);
    EXPECT_FALSE(outcome.change.changesPanel());
}

}  // namespace
}  // namespace ornak
