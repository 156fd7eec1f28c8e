// A screen reader's actions on the rows of the window: "Press" and "Toggle" on a row's controls
// give what a click gives, or nothing where a click does nothing, and a write sends what the
// rows show.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QAction>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fake_serial_port.h"
#include "memory_settings_store.h"
#include "message_boxes.h"
#include "row_state.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/main_window/input_properties.h"

namespace ornak::testing {
namespace {

// The window without the pauses between the write frames: a write is sent at once.
class WindowWithoutPauses : public frmMainConfig {
public:
    using frmMainConfig::frmMainConfig;
    void pause(int /*milliseconds*/) override {}
};

struct Rig {
    InputProperties* row(int n) const {
        return window.findChild<InputProperties*>(QStringLiteral("InputP%1").arg(n));
    }
    QAbstractButton* control(int n, const char* name) const {
        InputProperties* r = row(n);
        return r ? r->findChild<QAbstractButton*>(name) : nullptr;
    }
    // The first write frame, which carries the five bitmaps, as a write sends it now.
    Bytes writeFrame1() {
        MessageBoxCloser closer;
        port.written.clear();
        window.findChild<QAction*>("mnuDownload")->trigger();
        EXPECT_TRUE(closer.seen().empty());
        EXPECT_EQ(port.written.size(), 3u);
        return port.written.empty() ? Bytes{} : port.written[0].bytes;
    }

    MemorySettingsStore store;
    FakeSerialPort port;
    WindowWithoutPauses window{port, store};
};

enum class Action { Press, Toggle };

struct Step {
    const char* control;
    Action action;
};

struct ByteValue {
    int position;  // Bk of the configuration block
    std::uint8_t value;
};

struct AccessCase {
    const char* name;
    int input;
    std::vector<std::pair<void (InputProperties::*)(const InputValue&), const char*>> before;
    std::vector<Step> steps;
    const char* expected;
    std::vector<ByteValue> bitmaps;  // B1 to B40 that differ from a new configuration's 0xFF
    std::uint8_t crcLow;
    std::uint8_t crcHigh;
};

// Write frame 1 of a new configuration at address 1, with some bitmap bytes replaced.
Bytes frame1With(const std::vector<ByteValue>& bitmaps, std::uint8_t crcLow, std::uint8_t crcHigh) {
    Bytes frame{0x01, 0x21, 0x2E};
    frame.insert(frame.end(), 40, 0xFF);
    for (const ByteValue& b : bitmaps) {
        frame[static_cast<std::size_t>(2 + b.position)] = b.value;
    }
    frame.insert(frame.end(), {0xF0, 0x01, 0x19, 0x10, 0xF0, 0x01, crcLow, crcHigh});
    return frame;
}

// "01 21 2E FF ...": a frame that differs shows where.
std::string hexOf(const Bytes& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", b);
        text += digits;
    }
    return text;
}

constexpr const char* kIndicator =
    "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell";

TEST(RowAccessibilityTest, ActionsOnRowControlsGiveWhatAClickGivesAndTheWriteSendsIt) {
    using P = InputProperties;
    const auto indicator = std::make_pair(&P::setFaultIndicator, "INDICATOR");
    const auto nc = std::make_pair(&P::setInputType, "NC");
    const Action press = Action::Press;
    const Action toggle = Action::Toggle;
    // Input 5 is bit 4 of B1, B9, B17, B25, B33; input 16 bit 7 of B2, B10, B18, B26, B34.
    // clang-format off
    const AccessCase cases[] = {
        {"row 5 indicator, Toggle on Indicator", 5, {indicator},
         {{"ChkIndicator", toggle}},
         kAlarmDefaults, {}, 0xB4, 0x57},
        {"row 5 indicator, Press on Indicator", 5, {indicator},
         {{"ChkIndicator", press}},
         kAlarmDefaults, {}, 0xB4, 0x57},
        {"row 5 indicator, Toggle on Indicator, then Toggle on the freed Auto", 5, {indicator},
         {{"ChkIndicator", toggle}, {"OptAuto", toggle}},
         "NO AUTO BUZZER SINGLE FAULT | disabled: none", {{9, 0xEF}}, 0xB5, 0x0E},
        {"row 5, Toggle on Indicator", 5, {},
         {{"ChkIndicator", toggle}},
         kIndicator, {{33, 0xEF}}, 0xA5, 0x87},
        {"row 5 indicator, disabled Auto, Bell, Both, Manual refuse the actions", 5, {indicator},
         {{"OptAuto", toggle}, {"OptBell", press}, {"ChkBoth", toggle}, {"OptManual", press}},
         kIndicator, {{33, 0xEF}}, 0xA5, 0x87},
        {"row 5, Toggle on Both, then on the disabled Bell", 5, {},
         {{"ChkBoth", toggle}, {"OptBell", toggle}},
         "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell", {{25, 0xEF}}, 0xA5, 0x5A},
        {"row 5 indicator after Both(Non), Toggle on the enabled Bell", 5,
         {indicator, std::make_pair(&P::setOutputBoth, "SINGLE")},
         {{"OptBell", toggle}},
         "NO MANUAL BELL SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth",
         {{17, 0xEF}, {33, 0xEF}}, 0xB9, 0x87},
        {"row 16 NC, Toggle on NO", 16, {nc},
         {{"OptNo", toggle}},
         kAlarmDefaults, {}, 0xB4, 0x57},
        {"row 16 NC, Toggle on NO, then Press on NC selects NC again", 16, {nc},
         {{"OptNo", toggle}, {"OptNc", press}},
         "NC MANUAL BUZZER SINGLE FAULT | disabled: none", {{2, 0x7F}}, 0x54, 0x1F},
        {"row 16 NC, Toggle and Press on the selected NC", 16, {nc},
         {{"OptNc", toggle}, {"OptNc", press}},
         "NC MANUAL BUZZER SINGLE FAULT | disabled: none", {{2, 0x7F}}, 0x54, 0x1F},
        {"row 16 NC, Press on NO", 16, {nc},
         {{"OptNo", press}},
         kAlarmDefaults, {}, 0xB4, 0x57},
        {"row 16 with Bell, Press on Both selects Buzzer", 16,
         {std::make_pair(&P::setOutputType, "BELL")},
         {{"ChkBoth", press}},
         "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell", {{26, 0x7F}}, 0x2B, 0x9F},
        {"row 16, Toggle on Bell", 16, {},
         {{"OptBell", toggle}},
         "NO MANUAL BELL SINGLE FAULT | disabled: none", {{18, 0x7F}}, 0xB4, 0xB7},
    };
    // clang-format on
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        InputProperties* row = rig.row(c.input);
        ASSERT_NE(row, nullptr);
        for (const auto& [setter, value] : c.before) {
            (row->*setter)(std::string(value));
        }
        for (const Step& step : c.steps) {
            doAccessibleAction(rig.control(c.input, step.control),
                               step.action == Action::Press
                                   ? QAccessibleActionInterface::pressAction()
                                   : QAccessibleActionInterface::toggleAction());
        }
        EXPECT_EQ(describeRow(*row), c.expected);
        expectRowConsistent(*row);
        EXPECT_EQ(hexOf(rig.writeFrame1()), hexOf(frame1With(c.bitmaps, c.crcLow, c.crcHigh)));
    }
}

}  // namespace
}  // namespace ornak::testing
