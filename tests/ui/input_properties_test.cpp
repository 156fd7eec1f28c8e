// The input row editor: its state at creation, the cascades of "Indicator" and "Both" started by
// a click or by a setter, the values the setters recognise, and what a user's click does.

#include "ui/input_properties.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <string>

#include "row_state.h"

namespace ornak::testing {
namespace {

QAbstractButton* button(InputProperties& row, const char* name) {
    auto* found = row.findChild<QAbstractButton*>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name;
    }
    return found;
}

// A click as the user makes it: nothing happens on a disabled control.
void click(InputProperties& row, const char* name) {
    if (QAbstractButton* b = button(row, name)) {
        b->click();
    }
}

constexpr const char* kIndicatorMode =
    "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell";
constexpr const char* kAlarmDefaults = "NO MANUAL BUZZER SINGLE FAULT | disabled: none";

TEST(InputPropertiesTest, NewRowHoldsDefaultsWithEverythingEnabled) {
    InputProperties row;
    EXPECT_EQ(describeRow(row), kAlarmDefaults);
    EXPECT_EQ(row.caption(), "INPUT 1");
    expectRowConsistent(row);
    for (const char* name : {"OptNo", "OptManual", "OptBuzzer"}) {
        EXPECT_TRUE(button(row, name)->isChecked()) << name;
    }
}

struct CascadeCase {
    const char* name;
    std::function<void(InputProperties&)> steps;
    const char* expected;
};

TEST(InputPropertiesTest, CascadesEndAsTheRowRulesSay) {
    using S = std::string;
    const CascadeCase cases[] = {
        {"tick Indicator over Auto and Bell",
         [](InputProperties& r) {
             r.setFaultType(S("AUTO"));
             r.setOutputType(S("BELL"));
             click(r, "ChkIndicator");
         },
         kIndicatorMode},
        {"tick Indicator over Auto and Both, contact NC untouched",
         [](InputProperties& r) {
             r.setInputType(S("NC"));
             click(r, "OptAuto");
             click(r, "ChkBoth");
             click(r, "ChkIndicator");
         },
         "NC MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
        {"untick Indicator afterwards does not bring Auto and Bell back",
         [](InputProperties& r) {
             click(r, "OptAuto");
             click(r, "OptBell");
             click(r, "ChkIndicator");
             click(r, "ChkIndicator");
         },
         kAlarmDefaults},
        {"tick Both over Bell selects Buzzer",
         [](InputProperties& r) {
             click(r, "OptBell");
             click(r, "ChkBoth");
         },
         "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {"untick Both keeps Buzzer and enables the pair",
         [](InputProperties& r) {
             click(r, "OptBell");
             click(r, "ChkBoth");
             click(r, "ChkBoth");
         },
         kAlarmDefaults},
        {"setter BOTH over Bell",
         [](InputProperties& r) {
             click(r, "OptBell");
             r.setOutputBoth(S("BOTH"));
         },
         "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {"setter SINGLE with Both unticked keeps Bell",
         [](InputProperties& r) {
             click(r, "OptBell");
             r.setOutputBoth(S("SINGLE"));
         },
         "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"setter BELL with Both ticked selects the disabled Bell",
         [](InputProperties& r) {
             click(r, "ChkBoth");
             r.setOutputType(S("BELL"));
         },
         "NO MANUAL BELL BOTH FAULT | disabled: OptBuzzer OptBell"},
        {"setter FAULT in alarm mode with Both resets nothing",
         [](InputProperties& r) {
             click(r, "OptAuto");
             click(r, "ChkBoth");
             r.setFaultIndicator(S("FAULT"));
         },
         "NO AUTO BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {"setter INDICATOR again keeps a Bell set meanwhile",
         [](InputProperties& r) {
             r.setFaultIndicator(S("INDICATOR"));
             r.setOutputType(S("BELL"));
             r.setFaultIndicator(S("INDICATOR"));
         },
         "NO MANUAL BELL SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
        {"setter FAULT on an indicator row resets AUTO and BOTH set meanwhile",
         [](InputProperties& r) {
             r.setFaultIndicator(S("INDICATOR"));
             r.setFaultType(S("AUTO"));
             r.setOutputBoth(S("BOTH"));
             r.setFaultIndicator(S("FAULT"));
         },
         kAlarmDefaults},
        {"setter SINGLE in indicator mode enables only the sounder pair",
         [](InputProperties& r) {
             r.setFaultIndicator(S("INDICATOR"));
             r.setOutputBoth(S("SINGLE"));
         },
         "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth"},
        {"setter BOTH in indicator mode ticks the disabled Both",
         [](InputProperties& r) {
             r.setFaultIndicator(S("INDICATOR"));
             r.setOutputBoth(S("BOTH"));
         },
         "NO MANUAL BUZZER BOTH INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
        {"setter INDICATOR from Auto, Bell, Both",
         [](InputProperties& r) {
             r.setFaultType(S("AUTO"));
             r.setOutputBoth(S("BOTH"));
             r.setOutputType(S("BELL"));
             r.setFaultIndicator(S("INDICATOR"));
         },
         kIndicatorMode},
        {"setter AUTO on an indicator row selects the disabled Auto",
         [](InputProperties& r) {
             r.setFaultIndicator(S("INDICATOR"));
             r.setFaultType(S("AUTO"));
         },
         "NO AUTO BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
        {"the contact pair changes no enabled state",
         [](InputProperties& r) {
             click(r, "ChkBoth");
             r.setInputType(S("NC"));
             click(r, "OptNo");
         },
         "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputProperties row;
        c.steps(row);
        EXPECT_EQ(describeRow(row), c.expected);
        expectRowConsistent(row);
    }
}

enum class Property { InputType, FaultType, OutputType, OutputBoth, FaultIndicator };

void set(InputProperties& row, Property property, const InputValue& value) {
    switch (property) {
        case Property::InputType:
            return row.setInputType(value);
        case Property::FaultType:
            return row.setFaultType(value);
        case Property::OutputType:
            return row.setOutputType(value);
        case Property::OutputBoth:
            return row.setOutputBoth(value);
        case Property::FaultIndicator:
            return row.setFaultIndicator(value);
    }
}

std::string shown(const InputValue& value) {
    if (const long long* number = std::get_if<long long>(&value)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

struct ValueCase {
    Property property;
    InputValue value;
    const char* expected;  // the whole row afterwards
};

TEST(InputPropertiesTest, SettersRecogniseNumbersAndBothCasesOnly) {
    using S = std::string;
    // clang-format off
    const ValueCase cases[] = {
        {Property::InputType, 0LL, "NC MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {Property::InputType, S("nc"), "NC MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {Property::FaultType, 0LL, "NO AUTO BUZZER SINGLE FAULT | disabled: none"},
        {Property::FaultType, S("auto"), "NO AUTO BUZZER SINGLE FAULT | disabled: none"},
        {Property::OutputType, 0LL, "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {Property::OutputType, S("bell"), "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {Property::OutputBoth, 1LL, "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {Property::OutputBoth, S("both"), "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {Property::FaultIndicator, 1LL, kIndicatorMode},
        {Property::FaultIndicator, S("indicator"), kIndicatorMode},
        // Not recognised: the row stays as it was.
        {Property::InputType, S("Nc"), kAlarmDefaults},
        {Property::InputType, S(" NC"), kAlarmDefaults},
        {Property::InputType, S(""), kAlarmDefaults},
        {Property::InputType, S("0"), kAlarmDefaults},
        {Property::FaultType, 2LL, kAlarmDefaults},
        {Property::FaultType, -1LL, kAlarmDefaults},
        {Property::OutputType, S("BELL "), kAlarmDefaults},
        {Property::OutputBoth, S("Both"), kAlarmDefaults},
        {Property::OutputBoth, S("BUZZER"), kAlarmDefaults},
        {Property::FaultIndicator, S("Indicator"), kAlarmDefaults},
        {Property::FaultIndicator, 2LL, kAlarmDefaults},
    };
    // clang-format on
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(shown(c.value) + " -> " + c.expected);
        InputProperties row;
        set(row, c.property, c.value);
        EXPECT_EQ(describeRow(row), c.expected);
        expectRowConsistent(row);
    }
}

TEST(InputPropertiesTest, UnrecognisedValueKeepsANonDefaultRowWhole) {
    InputProperties row;
    row.setInputType(std::string("NC"));
    row.setOutputBoth(std::string("BOTH"));
    row.setFaultType(std::string("AUTO"));
    const std::string before = describeRow(row);
    for (Property p : {Property::InputType, Property::FaultType, Property::OutputType,
                       Property::OutputBoth, Property::FaultIndicator}) {
        set(row, p, std::string("none"));
        set(row, p, 7LL);
    }
    EXPECT_EQ(describeRow(row), before);
    expectRowConsistent(row);
}

TEST(InputPropertiesTest, CaptionTakesAnyValueAsText) {
    InputProperties row;
    row.setCaption(QStringLiteral("INPUT 64"));
    EXPECT_EQ(row.caption(), "INPUT 64");
    row.setCaption(17);
    EXPECT_EQ(row.caption(), "17");
    EXPECT_EQ(row.property("Caption").toString(), "17");
}

struct ClickCase {
    const char* name;
    std::function<void(InputProperties&)> before;
    const char* clicked;
    const char* expected;
};

// Real mouse clicks on a shown row: an enabled control runs its reaction, a disabled one and an
// option that is already selected change nothing.
TEST(InputPropertiesTest, UserClicksRunReactionsOnEnabledControlsOnly) {
    const auto none = [](InputProperties&) {};
    const auto indicator = [](InputProperties& r) {
        r.setFaultIndicator(std::string("INDICATOR"));
    };
    const ClickCase cases[] = {
        {"Bell", none, "OptBell", "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"NC", none, "OptNc", "NC MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {"Auto", none, "OptAuto", "NO AUTO BUZZER SINGLE FAULT | disabled: none"},
        {"selected Buzzer stays selected", none, "OptBuzzer", kAlarmDefaults},
        {"Both", none, "ChkBoth", "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {"Indicator", none, "ChkIndicator", kIndicatorMode},
        {"disabled Auto", indicator, "OptAuto", kIndicatorMode},
        {"disabled Bell", indicator, "OptBell", kIndicatorMode},
        {"disabled Both", indicator, "ChkBoth", kIndicatorMode},
        {"Indicator off again", indicator, "ChkIndicator", kAlarmDefaults},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputProperties row;
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
        c.before(row);
        QAbstractButton* target = button(row, c.clicked);
        ASSERT_NE(target, nullptr);
        // On the indicator, where every style takes a click.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
        EXPECT_EQ(describeRow(row), c.expected);
        expectRowConsistent(row);
    }
}

TEST(InputPropertiesTest, SpaceKeyOnAFocusedOptionSelectsIt) {
    InputProperties row;
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    QAbstractButton* bell = button(row, "OptBell");
    QTest::keyClick(bell, Qt::Key_Space);
    EXPECT_EQ(describeRow(row), "NO MANUAL BELL SINGLE FAULT | disabled: none");
    expectRowConsistent(row);
}

}  // namespace
}  // namespace ornak::testing
