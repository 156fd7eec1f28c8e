// The input row editor as a widget: its state at creation, the values the setters recognise,
// what a user's click does, and that every other way to change a control (keys, accessibility
// actions, setChecked) gives the same; the roles, names and states reported to assistive
// technology, arrow keys and tab order. The cascades themselves are the row rules' (rules/).

#include "ui/main_window/input_properties.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "row_state.h"

namespace ornak::testing {
namespace {

// An unknown name is recorded as a failure and gives null, so the message names the control.
// Callers that use the result directly rely on the name being one of the row's.
QAbstractButton* button(InputProperties& row, const char* name) {
    auto* found = row.findChild<QAbstractButton*>(name);
    if (!found) {
        ADD_FAILURE() << "no control " << name;
    }
    return found;
}

// A click as the user makes it: nothing happens on a disabled control.
void clickControl(InputProperties& row, const char* name) {
    if (QAbstractButton* b = button(row, name)) {
        b->click();
    }
}

// Indicator mode leaves the contact pair enabled and disables the other three settings, whose
// stored texts stay as they were. Texts before the bar are the stored values, names after it the
// disabled controls.
constexpr const char* kIndicatorMode =
    "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell";

// The texts alone could be right while the buttons show something else, so the selected option of
// each pair is also checked on the button itself.
TEST(InputPropertiesTest, NewRowHoldsDefaultsWithEverythingEnabled) {
    InputProperties row;
    EXPECT_EQ(describeRow(row), kAlarmDefaults);
    EXPECT_EQ(row.caption(), "INPUT 1");
    expectRowConsistent(row);
    for (const char* name : {"OptNo", "OptManual", "OptBuzzer"}) {
        EXPECT_TRUE(button(row, name)->isChecked()) << name;
    }
}


// One value for each setter, so that a table of cases can name the setter to call as data.
enum class Property { InputType, FaultType, OutputType, OutputBoth, FaultIndicator };

// There is no default branch, so a compiler that warns about unhandled enumerators points here
// when a property is added.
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

// Texts are quoted so that a trace tells the number 0 from the text "0": the first selects NC, the
// second is not recognised.
std::string shown(const InputValue& value) {
    if (const long long* number = std::get_if<long long>(&value)) {
        return std::to_string(*number);
    }
    return "\"" + std::get<std::string>(value) + "\"";
}

// Holding the whole row, not just the property that was set, also catches a setter that changes a
// neighbour.
struct ValueCase {
    Property property;
    InputValue value;
    const char* expected;  // the whole row afterwards
};

// The number that leaves the default differs by property: 0 selects NC, AUTO and BELL, while 1
// selects BOTH and INDICATOR. Texts must match entirely in upper or in lower case, so mixed case,
// extra spaces and digits as text leave the row alone.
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
        // Each case gets a new row, so an accepted value cannot hide what the next case does.
        SCOPED_TRACE(shown(c.value) + " -> " + c.expected);
        InputProperties row;
        set(row, c.property, c.value);
        EXPECT_EQ(describeRow(row), c.expected);
        expectRowConsistent(row);
    }
}

// Starting from NC, AUTO and BOTH tells "left alone" apart from "reset to the defaults", which
// look the same on a new row.
TEST(InputPropertiesTest, UnrecognisedValueKeepsANonDefaultRowWhole) {
    InputProperties row;
    row.setInputType(std::string("NC"));
    row.setOutputBoth(std::string("BOTH"));
    row.setFaultType(std::string("AUTO"));
    const std::string before = describeRow(row);
    // Each of the five setters gets one unknown word and one number out of range, and the row is
    // compared only after all ten calls.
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
    // A number is accepted and turned into its text. The same text must come back through the Qt
    // property "Caption", which is looked up by name at run time.
    row.setCaption(17);
    EXPECT_EQ(row.caption(), "17");
    EXPECT_EQ(row.property("Caption").toString(), "17");
}

// The step in before brings the row into its starting state; expected describes the whole row
// after the click on the control named in clicked.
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
    // The last case starts in indicator mode and must end at the plain defaults, so switching the
    // indicator off has to enable again what switching it on disabled.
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
        // Mouse events are aimed at a position inside the control, so the row must be on the
        // screen and laid out before the click.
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
    // A key click is a press and a release, and a button acts on the release, so the selection is
    // complete when this call returns.
    QTest::keyClick(bell, Qt::Key_Space);
    EXPECT_EQ(describeRow(row), "NO MANUAL BELL SINGLE FAULT | disabled: none");
    expectRowConsistent(row);
}

// The steps run twice for each control, on the row under test and on the row that supplies the
// expected result. They must depend on nothing but the row they are given, or the two would start
// out different.
struct RowSetup {
    const char* name;
    std::function<void(InputProperties&)> steps;
};

// Rows in states that each make some control disabled, selected or unticked.
const RowSetup kSetups[] = {
    {"new row", [](InputProperties&) {}},
    {"indicator", [](InputProperties& r) { r.setFaultIndicator(std::string("INDICATOR")); }},
    {"Both ticked, disabled Bell selected by its setter",
     [](InputProperties& r) {
         // Ticking Both disables the sounder pair first; the setter then selects Bell all the
         // same. Setters work on disabled controls, unlike clicks.
         r.setOutputBoth(std::string("BOTH"));
         r.setOutputType(std::string("BELL"));
     }},
    {"NC, Auto and Bell",
     [](InputProperties& r) {
         r.setInputType(std::string("NC"));
         r.setFaultType(std::string("AUTO"));
         r.setOutputType(std::string("BELL"));
     }},
    {"indicator whose sounder pair Both(Non) enabled",
     [](InputProperties& r) {
         // The order matters: indicator mode disables the sounder pair, and setting SINGLE
         // afterwards enables it again. This gives a row in indicator mode whose Buzzer and Bell
         // can still be changed.
         r.setFaultIndicator(std::string("INDICATOR"));
         r.setOutputBoth(std::string("SINGLE"));
     }},
    // As on a tab that cannot be opened: every control is disabled with its container.
    {"row in a disabled container", [](InputProperties& r) { r.setEnabled(false); }},
};

// One way to change a control. click() takes no target state, while setChecked() asks for a
// particular one, so asksForCurrentState says when the reference row must be left unclicked.
// Example: setChecked(true) on a ticked Both must do nothing, whereas a click would untick it.
struct Path {
    const char* name;
    std::function<void(QAbstractButton*)> change;
    // True where the path asks for the state the control already has: nothing may change.
    std::function<bool(const QAbstractButton*)> asksForCurrentState;
};

// Looks the control up as assistive technology does and runs the named action on it. A missing
// interface fails the test but leaves only this helper.
void accessibleAction(QAbstractButton* button, const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(action);
}

// Whatever changes a control gives what a user's click gives, or nothing where a click does
// nothing (a disabled control, the selected option); never a control that disagrees with the
// stored texts.
TEST(InputPropertiesTest, EveryWayToChangeAControlGivesWhatAClickGives) {
    // For paths that act like a click whatever the state; the reference row is then clicked each
    // time.
    const auto never = [](const QAbstractButton*) { return false; };
    const Path paths[] = {
        {"accessible Press",
         [](QAbstractButton* b) { accessibleAction(b, QAccessibleActionInterface::pressAction()); },
         never},
        {"accessible Toggle",
         [](QAbstractButton* b) {
             accessibleAction(b, QAccessibleActionInterface::toggleAction());
         },
         never},
        {"space key", [](QAbstractButton* b) { QTest::keyClick(b, Qt::Key_Space); }, never},
        {"toggle()", [](QAbstractButton* b) { b->toggle(); }, never},
        {"setChecked(true)", [](QAbstractButton* b) { b->setChecked(true); },
         [](const QAbstractButton* b) { return b->isChecked(); }},
        {"setChecked(false)", [](QAbstractButton* b) { b->setChecked(false); },
         [](const QAbstractButton* b) { return !b->isChecked(); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The row is held by pointer because widgets cannot be moved: runs may reallocate as it
        // grows, while target keeps pointing into the same row.
        struct Run {
            std::string name;
            std::unique_ptr<InputProperties> row;
            std::string expected;
            QAbstractButton* target = nullptr;
        };
        std::vector<Run> runs;
        // Every setup is combined with every control, and all of these rows are made anew for each
        // path, so no change carries over to another combination.
        for (const RowSetup& setup : kSetups) {
            for (const char* name : kRowControlNames) {
                Run run;
                run.name = std::string(setup.name) + ", " + name;
                run.row = std::make_unique<InputProperties>();
                setup.steps(*run.row);
                run.target = button(*run.row, name);
                // The reference row goes through the same setup and is then clicked; its
                // description is what the path under test must reach.
                InputProperties clicked;
                setup.steps(clicked);
                // Asked before the path runs, since the change may alter the very state this
                // question is about.
                if (!path.asksForCurrentState(run.target)) {
                    button(clicked, name)->click();
                }
                // click() has finished its reaction when it returns, so the expected text can be
                // taken at once, unlike the result of an accessible press.
                run.expected = describeRow(clicked);
                path.change(run.target);
                runs.push_back(std::move(run));
            }
        }
        // A pressed button is clicked a moment later; all of them at once.
        EXPECT_TRUE(waitUntil([&runs] {
            return std::none_of(runs.begin(), runs.end(),
                                [](const Run& r) { return r.target->isDown(); });
        }));
        for (const Run& run : runs) {
            SCOPED_TRACE(run.name);
            EXPECT_EQ(describeRow(*run.row), run.expected);
            // Equal texts are not enough: a path could change the button without the stored value,
            // or the reverse, so each row is also checked against itself.
            expectRowConsistent(*run.row);
        }
    }
}

// Indicator mode gives a row with every mix of enabled or disabled and checked or unchecked.
// Manual and Buzzer stay checked while disabled, and both states must be reported independently.
TEST(InputPropertiesTest, ControlsAreReportedWithTheirRoleNameAndState) {
    InputProperties row;
    row.setCaption(QStringLiteral("INPUT 5"));
    row.setFaultIndicator(std::string("INDICATOR"));
    struct Expected {
        const char* control;
        QAccessible::Role role;
        const char* name;
        bool disabled;
        bool checked;
    };
    // The caption comes first in each name, so that a listener can tell the many rows with equal
    // controls apart.
    const Expected expected[] = {
        {"ChkIndicator", QAccessible::CheckBox, "INPUT 5 Indicator", false, true},
        {"OptNo", QAccessible::RadioButton, "INPUT 5 NO", false, true},
        {"OptNc", QAccessible::RadioButton, "INPUT 5 NC", false, false},
        {"OptManual", QAccessible::RadioButton, "INPUT 5 Manual", true, true},
        {"OptAuto", QAccessible::RadioButton, "INPUT 5 Auto", true, false},
        {"OptBuzzer", QAccessible::RadioButton, "INPUT 5 Buzzer", true, true},
        {"OptBell", QAccessible::RadioButton, "INPUT 5 Bell", true, false},
        {"ChkBoth", QAccessible::CheckBox, "INPUT 5 Both", true, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.control);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(button(row, e.control));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), e.role);
        EXPECT_EQ(accessible->text(QAccessible::Name), e.name);
        EXPECT_EQ(accessible->state().disabled, e.disabled);
        EXPECT_EQ(accessible->state().checked, e.checked);
    }
    // The names follow the caption.
    row.setCaption(QStringLiteral("INPUT 64"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button(row, "OptNc"))->text(QAccessible::Name),
              "INPUT 64 NC");
    EXPECT_EQ(button(row, "ChkBoth")->accessibleName(), "INPUT 64 Both");
}

// The focus is expected separately from the row's texts, because an arrow key can move the focus
// while the selection stays the same.
struct ArrowCase {
    const char* name;
    std::function<void(InputProperties&)> before;
    const char* focused;
    Qt::Key key;
    const char* focusAfter;
    const char* expected;
};

// Up and Left lead to the upper option of a pair, Down and Right to the lower one; the other
// option is selected with its reaction, as in the window's other option groups.
TEST(InputPropertiesTest, ArrowKeysInAPairSelectTheOtherOption) {
    const auto none = [](InputProperties&) {};
    const auto bell = [](InputProperties& r) { r.setOutputType(std::string("BELL")); };
    // The keys do not wrap around: Down on the lower option and Left on the upper one change
    // nothing. From the unselected NC, Up moves the focus to NO, which is already selected, so the
    // row keeps its defaults.
    const ArrowCase cases[] = {
        {"Down on Buzzer", none, "OptBuzzer", Qt::Key_Down, "OptBell",
         "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"Right on Buzzer", none, "OptBuzzer", Qt::Key_Right, "OptBell",
         "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"Up on Bell", bell, "OptBell", Qt::Key_Up, "OptBuzzer", kAlarmDefaults},
        {"Left on Bell", bell, "OptBell", Qt::Key_Left, "OptBuzzer", kAlarmDefaults},
        {"Down on the lower option stays", bell, "OptBell", Qt::Key_Down, "OptBell",
         "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"Left on the upper option stays", none, "OptNo", Qt::Key_Left, "OptNo", kAlarmDefaults},
        {"Down on NO", none, "OptNo", Qt::Key_Down, "OptNc",
         "NC MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {"Right on Manual", none, "OptManual", Qt::Key_Right, "OptAuto",
         "NO AUTO BUZZER SINGLE FAULT | disabled: none"},
        {"Up from the unselected NC moves to the selected NO", none, "OptNc", Qt::Key_Up, "OptNo",
         kAlarmDefaults},
        {"Down on an indicator row's NO",
         [](InputProperties& r) { clickControl(r, "ChkIndicator"); }, "OptNo", Qt::Key_Down,
         "OptNc",
         "NC MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputProperties row;
        row.show();
        row.activateWindow();
        // Keyboard focus exists only in the active window; without this wait setFocus() would not
        // take effect at once.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&row));
        c.before(row);
        QAbstractButton* focused = button(row, c.focused);
        // Focus alone must not select an option; the case that starts on the unselected NC depends
        // on this.
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus());
        QTest::keyClick(focused, c.key);
        // The widgets themselves are compared, so the focus must be on this row's control and not
        // on one with the same name elsewhere.
        EXPECT_EQ(QApplication::focusWidget(), button(row, c.focusAfter));
        EXPECT_EQ(describeRow(row), c.expected);
        expectRowConsistent(row);
    }
}

// Tab visits the row as it reads: "Indicator", then the selected option of each pair from left
// to right, then "Both".
TEST(InputPropertiesTest, TabVisitsTheRowInReadingOrder) {
    InputProperties row;
    // NC and Bell are the lower options while Manual is an upper one, so a tab order that simply
    // stopped at the first or the last option of each pair would fail.
    row.setInputType(std::string("NC"));
    row.setOutputType(std::string("BELL"));
    row.show();
    row.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&row));
    button(row, "ChkIndicator")->setFocus();
    std::vector<QString> visited{QApplication::focusWidget()->objectName()};
    // Four presses lead from the first of the five stops to the last. Each key goes to whatever
    // has the focus at that moment, so the walk follows the real tab order.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited,
              (std::vector<QString>{"ChkIndicator", "OptNc", "OptManual", "OptBell", "ChkBoth"}));
}

}  // namespace
}  // namespace ornak::testing
