// The window as a view of the editor model: a user's action reaches the model's operation the
// same way whichever path it takes, and a change made in the model shows in the controls it
// touched. The rules themselves are tested in rules/ and editor/.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "ui/files/editor_undo.h"
#include "wait_until.h"
#include "window_fixture.h"

namespace ornak::testing {
namespace {

// Drives fresh windows from both sides and compares the document, the controls and the undo
// history. The first test works a control by click, accessible press or space key and holds the
// result against a reference window that was simply clicked. The second calls the model directly,
// reads the controls, then undoes part of the work. A new window for each run keeps the undo
// counts exact. The ASSERT in press ends only press itself, so the calling test goes on after a
// control without an action interface.
void press(QAbstractButton* button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST(WindowBindingTest, EveryPathToAControlReachesTheSameOperation) {
    struct Path {
        const char* name;
        std::function<void(QAbstractButton*)> use;
    };
    const Path paths[] = {
        {"click", [](QAbstractButton* b) { b->click(); }},
        {"accessible press", press},
        {"space key", [](QAbstractButton* b) { QTest::keyClick(b, Qt::Key_Space); }},
    };
    // Each target is a lookup rather than a pointer, because a button belongs to one window and
    // every path gets a window of its own.
    const std::function<QAbstractButton*(FreshWindow&)> targets[] = {
        [](FreshWindow& w) { return w.row(5)->control(RowControl::Indicator); },
        [](FreshWindow& w) { return w.child<QPushButton>("bothall_btn"); },
        [](FreshWindow& w) { return w.child<QCheckBox>("chkAutoAck"); },
        [](FreshWindow& w) { return w.child<QRadioButton>("OptNoInput40"); },
    };
    for (const auto& target : targets) {
        FreshWindow clicked;
        target(clicked)->click();
        // The reference click supplies the expected undo text, so no wording is fixed here; it
        // also labels the trace.
        const std::string step = clicked.window.undoHistory().stack().undoText().toStdString();
        for (const Path& path : paths) {
            SCOPED_TRACE(std::string(path.name) + " on " + step);
            FreshWindow w;
            QAbstractButton* button = target(w);
            button->setFocus();
            path.use(button);
            // An accessible press can return with the button still down and finish in the event
            // loop. Comparing before the release would see a document without the edit.
            ASSERT_TRUE(waitUntil([&] { return !button->isDown(); }));
            EXPECT_TRUE(w.window.model().document() == clicked.window.model().document());
            // One step exactly: a path that fired twice could toggle a box back and would leave
            // two steps.
            EXPECT_EQ(w.window.undoHistory().stack().count(), 1);
            EXPECT_EQ(w.window.undoHistory().stack().undoText().toStdString(), step);
        }
    }
}

TEST(WindowBindingTest, AModelChangeShowsInTheControlsItTouched) {
    FreshWindow w;
    EditorModel& model = w.window.model();
    model.clickRowControl(9, RowControl::Both);
    model.tickTimeBox(TimeBox::Ringback, true);
    // The choice is an index counted from zero: 29 shows as "30" below.
    model.chooseTime(TimeBox::Ringback, 29);
    model.typeDelay(12, "0.7");
    model.choosePointCount(32);
    model.typeNewAddress("23");

    EXPECT_TRUE(w.row(9)->control(RowControl::Both)->isChecked());
    EXPECT_FALSE(w.row(9)->control(RowControl::Bell)->isEnabled());
    EXPECT_TRUE(w.child<QCheckBox>("CheckRingback")->isChecked());
    EXPECT_TRUE(w.child<QComboBox>("ComboRingback")->isEnabled());
    EXPECT_EQ(w.child<QComboBox>("ComboRingback")->currentText(), "30");
    EXPECT_TRUE(w.child<QLabel>("Label3")->isEnabled());
    // "0.7" is typed text and no list entry, so the index is -1 while the text stays.
    EXPECT_EQ(w.window.delayList(12)->currentIndex(), -1);
    EXPECT_EQ(w.window.delayList(12)->currentText(), "0.7");
    EXPECT_TRUE(w.child<QRadioButton>("OptNoInput32")->isChecked());
    EXPECT_EQ(w.child<QLineEdit>("TextAddrNew")->text(), "23");
    // Shown, not done again: the model's six operations are six steps, no more.
    EXPECT_EQ(w.window.undoHistory().stack().count(), 6);

    // Undo runs newest first, so the sixth and fifth steps go and the first four stay.
    w.window.undoHistory().undo();  // the address
    w.window.undoHistory().undo();  // the point count
    EXPECT_TRUE(w.child<QRadioButton>("OptNoInput16")->isChecked());
    EXPECT_EQ(w.child<QLineEdit>("TextAddrNew")->text(), "1");
}

}  // namespace
}  // namespace ornak::testing
