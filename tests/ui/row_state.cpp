/*
 * Reads an input row back through its child widgets, so that tests compare what a user meets with
 * what the row stores. One function turns the row into a line of text, another checks that its
 * controls agree with the stored values, and a third performs a screen reader's action on a
 * button. The action waits until the button is up again, so a description taken next includes the
 * click.
 */
#include "row_state.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPalette>

#include "message_boxes.h"

namespace ornak::testing {

namespace {

// A missing control is recorded as a failure and returned as null, so callers check the pointer
// before use.
QAbstractButton* control(const InputProperties& row, const char* name) {
    auto* button = row.findChild<QAbstractButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// describeRow lists disabled controls in this order, and expected texts depend on it.
constexpr const char* kDependents[] = {"OptManual", "OptAuto", "ChkBoth", "OptBuzzer", "OptBell"};

struct PairNames {
    const char* upper;
    const char* lower;
};

}  // namespace

std::string describeRow(const InputProperties& row) {
    std::string text = (QStringList{row.inputType(), row.faultType(), row.outputType(),
                                    row.outputBoth(), row.faultIndicator()}
                            .join(' ') +
                        " | disabled:")
                           .toStdString();
    bool any = false;
    for (const char* name : kDependents) {
        QAbstractButton* button = control(row, name);
        // Enabled relative to the row: a disabled parent above it, such as an unavailable tab
        // page, does not count.
        if (button && !button->isEnabledTo(&row)) {
            text += std::string(" ") + name;
            any = true;
        }
    }
    return any ? text : text + " none";
}

void expectRowConsistent(const InputProperties& row) {
    SCOPED_TRACE(row.caption().toStdString());
    const QColor highlight(InputProperties::kHighlight);
    const PairNames pairs[] = {
        {"OptNo", "OptNc"}, {"OptManual", "OptAuto"}, {"OptBuzzer", "OptBell"}};
    // A stored value other than the upper name counts as the lower one, so exactly one option of a
    // pair has to be checked.
    const bool upperStored[] = {row.inputType() == "NO", row.faultType() == "MANUAL",
                                row.outputType() == "BUZZER"};
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* upper = control(row, pairs[i].upper);
        QAbstractButton* lower = control(row, pairs[i].lower);
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->isChecked(), upperStored[i]) << pairs[i].upper;
        EXPECT_EQ(lower->isChecked(), !upperStored[i]) << pairs[i].lower;
        for (QAbstractButton* option : {upper, lower}) {
            const QColor background = option->palette().color(QPalette::Window);
            const QColor plain = option->palette().color(QPalette::Button);
            EXPECT_TRUE(option->autoFillBackground()) << option->objectName().toStdString();
            EXPECT_EQ(background, option->isChecked() ? highlight : plain)
                << option->objectName().toStdString();
        }
    }
    // If both colours were equal, the background checks above would pass for either state.
    EXPECT_NE(QColor(QApplication::palette().color(QPalette::Button)), highlight)
        << "the test cannot tell highlighted from plain";
    QAbstractButton* both = control(row, "ChkBoth");
    QAbstractButton* indicator = control(row, "ChkIndicator");
    ASSERT_TRUE(both && indicator);
    EXPECT_EQ(both->isChecked(), row.outputBoth() == "BOTH");
    EXPECT_EQ(indicator->isChecked(), row.faultIndicator() == "INDICATOR");
    // These three have to stay enabled whatever the row's mode, which is why kDependents leaves
    // them out.
    for (const char* name : {"OptNo", "OptNc", "ChkIndicator"}) {
        QAbstractButton* button = control(row, name);
        EXPECT_TRUE(button && button->isEnabledTo(&row)) << name;
    }
}

void doAccessibleAction(QAbstractButton* button, const QString& action) {
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(action);
    // "Press" shows the button pressed for a moment and clicks it afterwards.
    EXPECT_TRUE(waitUntil([button] { return !button->isDown(); }, 2000));
}

}  // namespace ornak::testing
