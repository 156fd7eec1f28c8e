// The window's state as a document and back: a document put into a new window gives the same
// document and the same controls, enabled states, highlights, typed texts and tabs included.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "document/document.h"
#include "window_fixture.h"
#include "window_state.h"

namespace ornak::testing {
namespace {

void typeInto(QComboBox* list, const char* text) {
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
}

// States that no single setter reaches: an indicator row whose sounder pair a bulk "Both(Non)"
// enabled, time lists that select nothing, typed list text, a point count with its tabs.
void editIntoUnusualState(FreshWindow& w) {
    w.child<QRadioButton>("OptNoInput40")->click();
    w.row(3)->control(RowControl::Indicator)->click();
    w.child<QPushButton>("bothnon_btn")->click();
    w.row(5)->control(RowControl::Nc)->click();
    w.row(5)->control(RowControl::Bell)->click();
    w.row(6)->control(RowControl::Both)->click();
    w.child<QCheckBox>("chkAutoAck")->click();
    w.child<QCheckBox>("chkAutoAck")->click();  // cleared: the list selects nothing
    w.child<QCheckBox>("chkAutoAck")->click();
    w.child<QCheckBox>("CheckRingback")->click();
    w.child<QComboBox>("ComboRingback")->setCurrentIndex(7);
    w.child<QComboBox>("cbbFaultDelayTime")->setCurrentIndex(4);
    w.child<QPushButton>("TimeAllChange")->click();
    typeInto(w.child<QComboBox>("ComboT9"), "2.5 s");
    typeInto(w.child<QComboBox>("cbbFaultDelayTime"), "x");
    w.child<QRadioButton>("OptflashingRate750")->click();
    w.child<QLineEdit>("TextAddrNow")->setText("12");
    w.child<QLineEdit>("TextAddrNew")->setText("40");
    w.child<QScrollBar>("VScroll1_0")->setValue(400);
    w.child<QTabWidget>("SSTab1")->setCurrentIndex(2);
}

void resetPages(FreshWindow& w) {
    w.child<QScrollBar>("VScroll1_0")->setValue(0);
    w.child<QTabWidget>("SSTab1")->setCurrentIndex(0);
}

TEST(ConfigControlsDocument, FreshWindowIsTheDefaultDocument) {
    FreshWindow w;
    EXPECT_TRUE(w.window.configControls().document() == Document{});
}

TEST(ConfigControlsDocument, RestoreInANewWindowGivesTheSameDocumentAndControls) {
    FreshWindow edited;
    editIntoUnusualState(edited);
    const Document document = edited.window.configControls().document();
    ASSERT_TRUE(document != Document{});
    EXPECT_EQ(document.editor.delayTexts[8], "2.5 s");
    EXPECT_TRUE(document.editor.rows[2].sounderEnabled);
    EXPECT_EQ(document.config.autoAckTime, -1);

    FreshWindow reopened;
    reopened.window.configControls().restore(document);
    EXPECT_TRUE(reopened.window.configControls().document() == document);
    resetPages(edited);
    expectSameControls(reopened.window, edited.window);
}

TEST(ConfigControlsDocument, RestoreOverAnEditedWindowPutsBackAFreshWindow) {
    FreshWindow edited;
    editIntoUnusualState(edited);
    edited.window.configControls().restore(Document{});
    FreshWindow fresh;
    EXPECT_TRUE(edited.window.configControls().document() == Document{});
    expectSameControls(edited.window, fresh.window);
}

TEST(ConfigControlsDocument, RestoredWindowKeepsItsCouplings) {
    FreshWindow edited;
    editIntoUnusualState(edited);
    FreshWindow w;
    w.window.configControls().restore(edited.window.configControls().document());
    // The next click reacts as after any edit: clearing the box clears its list.
    w.child<QCheckBox>("CheckRingback")->click();
    EXPECT_EQ(w.child<QComboBox>("ComboRingback")->currentIndex(), -1);
    EXPECT_FALSE(w.child<QComboBox>("ComboRingback")->isEnabled());
    w.child<QRadioButton>("OptNoInput16")->click();
    EXPECT_FALSE(w.child<QTabWidget>("SSTab1")->isTabEnabled(1));
    w.row(3)->control(RowControl::Indicator)->click();
    EXPECT_EQ(w.row(3)->faultIndicator(), "FAULT");
}

}  // namespace
}  // namespace ornak::testing
