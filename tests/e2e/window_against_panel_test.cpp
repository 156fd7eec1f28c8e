// The whole editor against the emulated panel: the main window, driven through its controls as a
// user drives it, on the real serial adapter and a settings file of its own whose port names the
// simulator's pseudo-terminal (the editor rig). What the panel ends up holding is checked byte
// for byte.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "editor_rig.h"
#include "row_state.h"
#include "ui/main_window/input_properties.h"
#include "ui/setup/frm_setup.h"

namespace ornak {
namespace {

using testing::SeenBox;

// How long after the tick that fails a transfer its box is seen at most, on a busy machine.
constexpr qint64 kBoxSeenWithinMs = 600;

// Hex text without blanks, upper case: "01 2a" and "012A" compare equal.
std::string packedHex(QByteArray hex) {
    hex = hex.toUpper();
    hex.replace(' ', "");
    hex.replace('\n', "");
    return hex.toStdString();
}

// A delay as the lists show it, with the decimal separator of the user's locale.
QString delayText(const char* text) {
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::string hexOf(const Bytes& bytes) {
    return packedHex(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<qsizetype>(bytes.size()))
                         .toHex());
}

class WindowAgainstPanelTest : public test::EditorRig {
protected:
    // The window is on the screen before the panel starts, as a user opens the editor first.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorRig::SetUp());
        ASSERT_NO_FATAL_FAILURE(openEditor());
        m_boxes->setOnShown([this](const SeenBox&) { m_shownAt.push_back(m_clock.elapsed()); });
        m_clock.start();
    }

    std::string storedBlock() const { return packedHex(panelState()); }

    QElapsedTimer m_clock;
    std::vector<qint64> m_shownAt;  // ms on m_clock at which each box was first seen
};

// clang-format off
// B1..B112 after the edits of the first test: inputs all "NC" (B1-B8 00), input 5 an indicator
// (bit 4 of B33 clear), auto acknowledge on at 15 s (B41 0F, B42 0F), 250 ms (B43 19), 64 points
// (B44 40), address 1 (B46), every delay 1.2 (index 6), ringback on at 120 min (B111 01, B112 78).
const std::string kEditedBlock = packedHex(
    "00 00 00 00 00 00 00 00"  "FF FF FF FF FF FF FF FF"  "FF FF FF FF FF FF FF FF"
    "FF FF FF FF FF FF FF FF"  "EF FF FF FF FF FF FF FF"
    "0F 0F 19 40 F0 01"
    "06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06"
    "06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06 06"
    "01 78");
// clang-format on

TEST_F(WindowAgainstPanelTest, UsersEditsAreWrittenAndThePanelHoldsExactlyThem) {
    startPanel();
    click("NC_btn");
    click("OptNoInput64");
    click("chkAutoAck");
    choose("cbbAutoAckTime", "15");
    click("CheckRingback");
    choose("ComboRingback", "120");
    click(child<QAbstractButton>("ChkIndicator", row(5)));
    choose("cbbFaultDelayTime", delayText("1.2"));
    click("TimeAllChange");
    ASSERT_EQ(row(5)->faultIndicator(), "INDICATOR");
    ASSERT_TRUE(child<QTabWidget>("SSTab1")->isTabEnabled(6));

    menu("mnuDownload");
    ASSERT_TRUE(waitForBoxes(1, 3000));
    expectBoxCaption(0, "DOWNLOAD COMPLETED", QMessageBox::Information);
    EXPECT_EQ(m_panel.log("RX").size(), 3U) << "three write frames";
    EXPECT_EQ(storedBlock(), kEditedBlock);
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
}

// clang-format off
// What the panel holds before the read: address 9 (B46), and for inputs 1 to 5 and 64
//   input 1  NC, AUTO, BELL, BOTH, INDICATOR   (alarm in the window: turns indicator)
//   input 2  AUTO, BELL, FAULT                 (indicator in the window: turns alarm)
//   input 3  AUTO, BELL, FAULT                 (alarm stays alarm: kept)
//   input 4  BELL, BOTH, FAULT                 ("Both" ticked by the read: buzzer)
//   input 5  AUTO, BELL, INDICATOR             (indicator stays indicator: kept)
//   input 64 BELL, INDICATOR                   (alarm turns indicator)
// auto acknowledge on at 30 s, 500 ms, 40 points, delays 0 to 12 over and over with an
// out-of-range 0D for input 64, ringback off holding 5 min.
const char* const kPanelBlock =
    "FE FF FF FF FF FF FF FF"  "E8 FF FF FF FF FF FF FF"  "E0 FF FF FF FF FF FF 7F"
    "F6 FF FF FF FF FF FF FF"  "EE FF FF FF FF FF FF 7F"
    "0F 1E 32 28 F0 09"
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05"
    "06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 0D"
    "00 05";
// The same configuration written back from the window: inputs 1, 2 and 64 reset to MANUAL,
// BUZZER, SINGLE by their change of mode, input 4 on the buzzer, input 64's delay 0, and the
// ringback time code 0 (off with a time other than the first selected).
const std::string kWrittenBack = packedHex(
    "FE FF FF FF FF FF FF FF"  "EB FF FF FF FF FF FF FF"  "EB FF FF FF FF FF FF FF"
    "F7 FF FF FF FF FF FF FF"  "EE FF FF FF FF FF FF 7F"
    "0F 1E 32 28 F0 09"
    "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05"
    "06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 00 01 02 03 04 05 06 07 08 09 0A 00"
    "00 00");
// clang-format on

TEST_F(WindowAgainstPanelTest, ReadShowsThePanelsConfigurationWithTheRowRulesAndWritesItBack) {
    startPanel({QStringLiteral("--address"), QStringLiteral("9"), QStringLiteral("--preload"),
                QString::fromLatin1(kPanelBlock)});
    click(child<QAbstractButton>("ChkIndicator", row(2)));
    click(child<QAbstractButton>("ChkIndicator", row(5)));

    menu("mnuUpload");
    ASSERT_TRUE(waitForBoxes(1, 3000));
    expectBoxCaption(0, "UPLOAD COMPLETED", QMessageBox::Information);

    struct RowCase {
        int input;
        const char* shown;
    };
    const RowCase rows[] = {
        {1,
         "NC MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
        {2, "NO MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {3, "NO AUTO BELL SINGLE FAULT | disabled: none"},
        {4, "NO MANUAL BUZZER BOTH FAULT | disabled: OptBuzzer OptBell"},
        {5,
         "NO AUTO BELL SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell"},
        {6, "NO MANUAL BUZZER SINGLE FAULT | disabled: none"},
        {64,
         "NO MANUAL BUZZER SINGLE INDICATOR | disabled: OptManual OptAuto ChkBoth OptBuzzer "
         "OptBell"},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(testing::describeRow(*row(c.input)), c.shown);
        testing::expectRowConsistent(*row(c.input));
    }
    EXPECT_EQ(child<QLineEdit>("TextAddrNow")->text(), "9");
    EXPECT_TRUE(child<QRadioButton>("OptNoInput40")->isChecked());
    auto* tabs = child<QTabWidget>("SSTab1");
    for (int tab = 1; tab < frmMainConfig::kTabCount; ++tab) {
        EXPECT_EQ(tabs->isTabEnabled(tab), tab <= 3) << "tab " << tab;
    }
    EXPECT_TRUE(child<QRadioButton>("OptflashingRate500")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkAutoAck")->isChecked());
    EXPECT_EQ(child<QComboBox>("cbbAutoAckTime")->currentText(), "30");
    EXPECT_TRUE(child<QComboBox>("cbbAutoAckTime")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("CheckRingback")->isChecked());
    EXPECT_EQ(child<QComboBox>("ComboRingback")->currentText(), "5");
    EXPECT_FALSE(child<QComboBox>("ComboRingback")->isEnabled());
    EXPECT_EQ(m_window->delayList(13)->currentText(), delayText("2.4"));
    EXPECT_EQ(m_window->delayList(64)->currentIndex(), 0) << "an out-of-range delay reads as 0";

    menu("mnuDownload");
    ASSERT_TRUE(waitForBoxes(2, 3000));
    expectBoxCaption(1, "DOWNLOAD COMPLETED", QMessageBox::Information);
    EXPECT_EQ(storedBlock(), kWrittenBack);
}

TEST_F(WindowAgainstPanelTest, ChangedAddressIsTakenByThePanelAndAcknowledgedFromThere) {
    startPanel();
    auto* newAddress = child<QLineEdit>("TextAddrNew");
    newAddress->selectAll();
    QTest::keyClicks(newAddress, "7");
    ASSERT_EQ(newAddress->text(), "7");

    click("Command1");
    ASSERT_TRUE(waitForBoxes(1, 3000));
    expectBoxCaption(0, "DOWNLOAD COMPLETED", QMessageBox::Information);
    EXPECT_EQ(child<QLineEdit>("TextAddrNow")->text(), "7");
    ASSERT_TRUE(m_panel.waitForLines("RX", 1, 2000));
    EXPECT_EQ(hexOf(m_panel.log("RX")[0].bytes), packedHex("01 05 00 64 00 07 CD D7"));

    menu("mnuDownload");
    ASSERT_TRUE(waitForBoxes(2, 3000));
    expectBoxCaption(1, "DOWNLOAD COMPLETED", QMessageBox::Information);
    const std::vector<test::SimLogLine> sent = m_panel.log("TX");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(hexOf(sent[0].bytes).substr(0, 4), "0721") << "acknowledged from the new address";
    const std::vector<test::SimLogLine> frames = m_panel.log("RX");
    ASSERT_EQ(frames.size(), 4U);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].bytes.at(0), 0x07) << "write frame " << i;
    }
    EXPECT_EQ(storedBlock().substr(2 * 45, 2), "07") << "B46 carries the new address";
}

TEST_F(WindowAgainstPanelTest, SilentPanelFailsTheReadOnItsFourthTickAndThenTheWriteAfter3s) {
    startPanel({QStringLiteral("--no-answer")});
    click("NC_btn");
    click("OptNoInput24");
    const PanelConfig before = m_window->configSnapshot();
    int ticksAtFailure = -1;
    m_boxes->setOnShown([&](const SeenBox&) {
        m_shownAt.push_back(m_clock.elapsed());
        ticksAtFailure = m_window->link().tickCount();
    });

    // Timer1 runs from the window's creation: the read fails 3 to 4 s after its request. The
    // box is seen a moment after the tick that fails the read: building and showing it can
    // take a few hundred ms on a busy machine.
    menu("mnuUpload");
    const qint64 requested = m_clock.elapsed();
    ASSERT_TRUE(waitForBoxes(1, 6000));
    expectBoxCaption(0, "UPLOAD FAIL.", QMessageBox::Critical);
    EXPECT_EQ(ticksAtFailure, 4);
    EXPECT_GE(m_shownAt[0] - requested, 2900);
    EXPECT_LE(m_shownAt[0] - requested, 4000 + kBoxSeenWithinMs);
    EXPECT_FALSE(child<QTimer>("Timer1")->isActive()) << "a failure stops Timer1";

    // The write starts the stopped timer itself: the third tick is 3 s after the frames.
    menu("mnuDownload");
    const qint64 sent = m_clock.elapsed();
    ASSERT_TRUE(waitForBoxes(2, 6000));
    expectBoxCaption(1, "DOWNLOAD FAIL.", QMessageBox::Critical);
    EXPECT_EQ(ticksAtFailure, 3);
    EXPECT_GE(m_shownAt[1] - sent, 2900);
    EXPECT_LE(m_shownAt[1] - sent, 3000 + kBoxSeenWithinMs);

    EXPECT_EQ(m_panel.log("RX").size(), 4U) << "the request and the three write frames";
    EXPECT_TRUE(m_panel.log("TX").empty());
    EXPECT_EQ(m_window->configSnapshot(), before);
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
}

TEST_F(WindowAgainstPanelTest, VanishedPanelIsReportedAndANewOneOnThePathIsReachedWithoutRestart) {
    startPanel();
    menu("mnuUpload");
    ASSERT_TRUE(waitForBoxes(1, 3000));
    expectBoxCaption(0, "UPLOAD COMPLETED", QMessageBox::Information);

    m_panel.kill();
    ASSERT_TRUE(test::waitUntil([&] { return !m_port->isOpen(); }, 5000))
        << "the hang-up is noticed from the event loop";
    menu("mnuDownload");
    ASSERT_TRUE(waitForBoxes(2, 3000));
    expectBoxCaption(1, "Invalid Port Number.", QMessageBox::NoIcon);
    EXPECT_FALSE(boxes()[1].informative.isEmpty()) << "the reason is given";
    frmSetup* setup = frmSetup::openInstance();
    ASSERT_NE(setup, nullptr) << "the Communication Setup dialog opens";
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(setup->isModal());
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    setup->close();

    startPanel();
    menu("mnuDownload");
    ASSERT_TRUE(waitForBoxes(3, 3000));
    expectBoxCaption(2, "DOWNLOAD COMPLETED", QMessageBox::Information);
    EXPECT_EQ(m_panel.log("RX").size(), 3U);
}

}  // namespace
}  // namespace ornak
