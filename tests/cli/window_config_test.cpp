// The window's configuration without a window: a document opened into it comes back whole, and
// a read applied to it leaves the unit labels as the window's box handlers leave them.

#include "cli/window_config.h"

#include <gtest/gtest.h>

#include "document/fingerprint.h"
#include "protocol/block_layout.h"
#include "protocol/unpack.h"

namespace ornak::cli {
namespace {

// States no click gives, and fields no read touches.
Document unusualDocument() {
    PanelConfig c;
    c.input(7).faultIndicator = FaultIndicator::Indicator;
    c.input(9).outputBoth = OutputBoth::Both;
    c.input(9).outputType = OutputType::Bell;
    c.input(12).delay = -1;
    c.autoAckEnabled = true;
    c.autoAckTime = 29;
    c.ringbackEnabled = false;
    c.ringbackTime = 4;
    c.flashingRate = 875;
    c.pointCount = 56;
    c.currentAddress = "12";
    c.newAddress = "40";
    c.commonDelay = -1;
    Document d = documentFor(c);
    d.editor.rows[6].sounderEnabled = true;  // input 7, an indicator, after "Both(Non)"
    d.editor.rows[1].resetEnabled = false;
    d.editor.minuteLabelEnabled = false;
    return d;
}

// The read data a panel holding config sends.
ReadData readDataOf(const PanelConfig& config) {
    const ConfigBlock block = blockToWrite(config).block.value();
    ReadData data{};
    for (std::size_t k = 1; k < layout::kAddress; ++k) {
        data[k - 1] = block[k - 1];
    }
    for (std::size_t k = layout::kAddress; k <= 111; ++k) {
        data[k - 1] = block[k];
    }
    return data;
}

TEST(WindowConfig, ADocumentOpenedComesBackWhole) {
    const Document d = unusualDocument();
    EXPECT_EQ(WindowConfig(d).document(), d);
    EXPECT_EQ(WindowConfig().document(), Document{});
}

TEST(WindowConfig, AReadKeepsTheWindowsOwnFieldsAndTakesTheReplyAddress) {
    const Document d = unusualDocument();
    WindowConfig window(d);
    PanelConfig panel;
    panel.pointCount = 24;
    UnpackConfig(33, readDataOf(panel), window);
    const Document after = window.document();
    EXPECT_EQ(after.config.currentAddress, "33");
    EXPECT_EQ(after.config.newAddress, "40");
    EXPECT_EQ(after.config.commonDelay, -1);
    EXPECT_EQ(after.config.pointCount, 24);
    // Input 7 left indicator mode: the row's reaction resets it and enables its controls.
    EXPECT_EQ(after.config.input(7).faultIndicator, FaultIndicator::Fault);
    EXPECT_EQ(after.editor.rows[6], RowControls{});
}

TEST(WindowConfig, UnitLabelsFollowTheBoxHandlingOfARead) {
    struct Case {
        const char* name;
        bool startOn;       // the box before the read
        std::uint8_t flag;  // R41 or R110
        std::uint8_t code;  // R42 or R111
        bool labelAfter;
    };
    const Case cases[] = {
        // A new window's label is enabled although its box is not ticked.
        {"off, time code 1: no handling runs", false, 0, 1, true},
        {"off, time code 0: the handling runs on the unticked box", false, 0, 0, false},
        {"ticked by the read", false, 1, 5, true},
        {"unticked by the read", true, 0, 1, false},
        {"on, time code 0: unticked", true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool ringback : {false, true}) {
            SCOPED_TRACE(ringback ? "ringback" : "auto acknowledge");
            PanelConfig start;
            (ringback ? start.ringbackEnabled : start.autoAckEnabled) = c.startOn;
            WindowConfig window(documentFor(start));
            ReadData data = readDataOf(PanelConfig{});
            if (ringback) {
                data[layout::kReadRingbackFlag - 1] = c.flag;
                data[layout::kReadRingbackTime - 1] = c.code;
            } else {
                data[layout::kAutoAckFlag - 1] =
                    c.flag != 0 ? layout::kAutoAckOn : layout::kAutoAckOff;
                data[layout::kAutoAckTime - 1] = c.code;
            }
            UnpackConfig(1, data, window);
            const EditorState editor = window.document().editor;
            EXPECT_EQ(ringback ? editor.minuteLabelEnabled : editor.secondLabelEnabled,
                      c.labelAfter);
            // The other feature's label is untouched.
            EXPECT_TRUE(ringback ? editor.secondLabelEnabled : editor.minuteLabelEnabled);
        }
    }
}

}  // namespace
}  // namespace ornak::cli
