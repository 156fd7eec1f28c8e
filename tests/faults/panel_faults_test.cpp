// A panel that misbehaves on a healthy line: it answers twice, sends garbage between its
// replies, answers a read with 117 random bytes, or floods the line for ten seconds. The editor
// keeps answering, applies only what makes a reply, and goes on working with the panel.

#include <QComboBox>
#include <QElapsedTimer>
#include <iostream>

#include "editor_rig.h"
#include "ui/main_window/input_properties.h"

namespace ornak::faults {
namespace {

class MisbehavingPanel : public EditorRig {
protected:
    // Lets the receive event for bytes that have just arrived run to its end (its 500 ms
    // pause, then whatever it shows).
    static void letReceiveRun() { test::runEvents(Link::kReceivePauseMs + 300); }

    // What a panel holding a new configuration shows after a read over this work: the editor's
    // own common delay is never read.
    static PanelConfig readOfANewPanel(const PanelConfig& work) {
        PanelConfig read;
        read.commonDelay = work.commonDelay;
        read.newAddress = work.newAddress;
        return read;
    }
};

TEST_F(MisbehavingPanel, AnAcknowledgeSentTwiceBackToBackIsNoAcknowledge) {
    const PanelConfig work = startWithWork({"--answer-twice"});

    // Both copies arrive before the receive event reads the port: 8 bytes are no acknowledge.
    write();
    ASSERT_TRUE(awaitBox(0, kWriteWaitMs, "DOWNLOAD FAIL.", QMessageBox::Critical,
                         QStringLiteral("8 bytes came back, but no write acknowledge from address 1.")));
    EXPECT_EQ(m_panel.log("TX").size(), 2U);
    EXPECT_EQ(m_panel.log("STORED").size(), 1U) << "the panel took the configuration";
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);

    restartPanel();
    write();
    ASSERT_TRUE(awaitBox(1, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
}

TEST_F(MisbehavingPanel, ALateSecondCopyOfAReadReplyIsNotAppliedAgain) {
    const PanelConfig work = startWithWork({"--answer-twice", "--twice-gap", "1200"});

    read();
    ASSERT_TRUE(awaitBox(0, 3000, "UPLOAD COMPLETED", QMessageBox::Information));
    EXPECT_EQ(shown(), readOfANewPanel(work));

    // The engineer edits at once; the second copy arrives with no read waiting and must not
    // undo the edit.
    m_window->model().setPointCount(64);
    const PanelConfig edited = shown();
    ASSERT_TRUE(m_panel.waitForLines("TX", 2, 3000));
    letReceiveRun();
    EXPECT_EQ(boxes().size(), 1U);
    EXPECT_EQ(shown(), edited);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);
    expectLaterChangeWorks();
}

TEST_F(MisbehavingPanel, GarbageBetweenRepliesIsDropped) {
    // 40 random bytes 1.2 s after every answer: a burst of their own, well clear of the receive
    // event that takes the answer even on a busy machine.
    const PanelConfig work = startWithWork({"--garbage", "40", "--garbage-gap", "1200"});

    write();
    ASSERT_TRUE(awaitBox(0, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    ASSERT_TRUE(m_panel.waitForLines("TX", 2, 3000));
    letReceiveRun();

    // The work read back through the garbage is the work.
    read();
    ASSERT_TRUE(awaitBox(1, 3000, "UPLOAD COMPLETED", QMessageBox::Information));
    ASSERT_TRUE(m_panel.waitForLines("TX", 4, 3000));
    letReceiveRun();
    EXPECT_EQ(boxes().size(), 2U);
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);
}

// --- 117 random bytes answer a read -----------------------------------------------------------

// The reply of the emulated panel for --random-reply --seed 1.
// clang-format off
const Bytes kRandomReply = {
    0x25, 0xEB, 0x8C, 0x48, 0xFF, 0x89, 0xCB, 0x85, 0x4F, 0xC0, 0x90, 0x81, 0xCC, 0x47, 0xED,
    0xFC, 0x86, 0x19, 0xB2, 0x14, 0xFE, 0x65, 0x92, 0xD4, 0x8B, 0xFC, 0xEA, 0x9C, 0x9D, 0x8E,
    0x32, 0x44, 0xD7, 0xD7, 0xE9, 0xF1, 0xF7, 0xDE, 0x60, 0x56, 0x8D, 0xE9, 0x89, 0x07, 0x3F,
    0x3D, 0x16, 0x39, 0x01, 0x80, 0x3C, 0xD1, 0x08, 0xD8, 0x8D, 0x73, 0xAF, 0xEA, 0x79, 0xC8,
    0x1E, 0x47, 0x83, 0xC6, 0x95, 0x31, 0x39, 0x03, 0xC4, 0x18, 0xF1, 0x2B, 0x4C, 0x1A, 0x34,
    0x50, 0x6D, 0x73, 0x29, 0xD2, 0x0F, 0x40, 0xC4, 0x19, 0x6F, 0xE2, 0xD7, 0x87, 0x1A, 0x99,
    0x68, 0x16, 0x09, 0xC3, 0xE7, 0x7E, 0x17, 0x7D, 0x64, 0x9B, 0xA5, 0x39, 0x53, 0xA6, 0x88,
    0x20, 0xA2, 0x0A, 0x17, 0x8F, 0xEF, 0x57, 0x19, 0xC7, 0xF3, 0x5C, 0x4A};

// Inputs 1 to 64 after that reply over editSomeWork(), eight to a line: contact N(O)/(N)C,
// reset M(anual)/A(uto), sounder (bu)Z(zer)/(be)L(l), S(ingle)/B(oth), F(ault)/I(ndicator).
// A row whose "Both" or "Indicator" the reply switched ends as the row editor leaves it.
const char* const kRowsAfterRandomReply =
    "CMZBF CMZSI CMZSI NMZSI CAZSF CMZSF NAZBF CMLSF "
    "NALSF NAZBF NMZSF NMZSI NAZSF NAZBF NMZBF NMZSF "
    "NMZSI CMLSF CMZSF NALSF CAZBF CMZSI CMZBF NALSF "
    "NMZSI NMZSI CMZSI NMZSI CMZSI CMLSF NMZBF NMZSI "
    "NMZSI CAZBF NMZSF CMZSI CMZBF CMZSI CMZSF NMZSI "
    "NAZSF NMZSI NMLSF NAZBF CMZSI CMZSI NMZSI CMZSF "
    "CMLSF CMZSI CMZSI CMZBF CMZSI CAZBF NAZSF NAZSF "
    "CALSF CMZSI CMZSI CAZSF NMZSI CMZSI CMZSI NMZSF ";
// clang-format on

std::string rowLetters(const InputProperties& row) {
    std::string letters;
    letters += row.inputType() == "NO" ? 'N' : row.inputType() == "NC" ? 'C' : '?';
    letters += row.faultType() == "MANUAL" ? 'M' : row.faultType() == "AUTO" ? 'A' : '?';
    letters += row.outputType() == "BUZZER" ? 'Z' : row.outputType() == "BELL" ? 'L' : '?';
    letters += row.outputBoth() == "SINGLE" ? 'S' : row.outputBoth() == "BOTH" ? 'B' : '?';
    letters += row.faultIndicator() == "FAULT"       ? 'F'
               : row.faultIndicator() == "INDICATOR" ? 'I'
                                                     : '?';
    return letters;
}

TEST_F(MisbehavingPanel, ARandomReplyOfTheRightLengthIsAppliedByTheRules) {
    // The panel sits at the address the random reply names, so the editor reaches it after.
    const PanelConfig work = startWithWork({"--random-reply", "--seed", "1", "--address", "37"});

    read();
    ASSERT_TRUE(awaitBox(0, 3000, "UPLOAD COMPLETED", QMessageBox::Information));
    ASSERT_EQ(m_panel.log("TX").size(), 1U);
    ASSERT_EQ(m_panel.log("TX")[0].bytes, kRandomReply);

    const PanelConfig now = shown();
    EXPECT_EQ(now.currentAddress, "37") << "reply byte 1, 0x25";
    std::string rows;
    for (int n = 1; n <= kInputCount; ++n) {
        rows += rowLetters(*m_window->inputRow(n)) + " ";
    }
    EXPECT_EQ(rows, kRowsAfterRandomReply);
    // R41 0x07 is neither on nor off: the box stays ticked; R42 63 selects "63".
    EXPECT_TRUE(now.autoAckEnabled);
    EXPECT_EQ(now.autoAckTime, 62);
    // R43 61 and R44 22 name no rate and no count: both keep the work's.
    EXPECT_EQ(now.flashingRate, 625);
    EXPECT_EQ(now.pointCount, 40);
    // Delays 0 to 12 are taken, anything else is 0.
    for (int n = 1; n <= kInputCount; ++n) {
        const int expected = n == 1 ? 1 : n == 5 ? 8 : n == 20 ? 3 : n == 45 ? 9 : n == 60 ? 10 : 0;
        EXPECT_EQ(now.input(n).delay, expected) << "input " << n;
    }
    // R110 25 leaves ringback on; R111 199 names no entry of the 120 minutes.
    EXPECT_TRUE(now.ringbackEnabled);
    EXPECT_EQ(now.ringbackTime, -1);
    EXPECT_EQ(now.commonDelay, work.commonDelay);
    EXPECT_EQ(now.newAddress, work.newAddress);
    for (const QComboBox* list : m_window->findChildren<QComboBox*>()) {
        EXPECT_GE(list->currentIndex(), -1) << list->objectName().toStdString();
        EXPECT_LT(list->currentIndex(), list->count()) << list->objectName().toStdString();
    }

    // Ringback on with no time cannot be written: refused before anything is sent.
    write();
    ASSERT_EQ(boxes().size(), 2U);
    expectBox(1, "Please Select Time Delay", QMessageBox::NoIcon,
              "Ringback is on with no time selected.");
    EXPECT_EQ(m_panel.log("RX").size(), 1U) << "only the read request reached the panel";
    EXPECT_EQ(shown(), now);

    // With a ringback time chosen, the write goes to the address the reply came from.
    m_window->model().setRingbackTime(0);
    write();
    ASSERT_TRUE(awaitBox(2, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    EXPECT_EQ(m_panel.log("STORED").size(), 1U);
}

// --- A flood of bytes ---------------------------------------------------------------------------

TEST_F(MisbehavingPanel, TenSecondsOfFloodNeverFreezeTheWindow) {
    // Random bytes at line rate for ten seconds from the first byte the panel receives; the
    // panel still answers in between, but no answer arrives alone.
    constexpr int kFloodMs = 10000;
    constexpr int kLateTickMs = Link::kReceivePauseMs + 400;
    const PanelConfig work = startWithWork({"--flood", QString::number(kFloodMs / 1000)});
    QElapsedTimer clock;
    std::vector<qint64> shownAt;
    m_boxes->setOnShown([&](const testing::SeenBox&) { shownAt.push_back(clock.elapsed()); });

    m_probe->restart();
    clock.start();
    read();
    ASSERT_TRUE(awaitBox(0, kReadWaitMs, "UPLOAD FAIL.", QMessageBox::Critical,
                         QStringLiteral("came back, but not a whole read reply")));
    // A command clicked in the middle of the flood is sent and times out like any other.
    const qint64 writeAt = clock.elapsed();
    write();
    ASSERT_TRUE(awaitBox(1, kWriteWaitMs, "DOWNLOAD FAIL.", QMessageBox::Critical,
                         QStringLiteral("no write acknowledge from address 1.")));
    EXPECT_EQ(m_panel.log("STORED").size(), 1U) << "the frames reached the panel";
    EXPECT_EQ(shown(), work);

    // The flood ends ten seconds after the read request reached the panel.
    test::waitUntil([&] { return clock.elapsed() > kFloodMs + 300; }, kFloodMs + 1000);
    letReceiveRun();
    const qint64 longest = m_probe->longestGapMs();
    std::cout << "[ FIGURES  ] flood: event loop blocked at most " << longest << " ms; "
              << "UPLOAD FAIL. after " << shownAt[0] << " ms, DOWNLOAD FAIL. "
              << shownAt[1] - writeAt << " ms after the write\n";
    RecordProperty("longest_block_ms", static_cast<int>(longest));
    EXPECT_LT(longest, kMaxBlockMs);
    // A tick waits behind the receive event under way: a time-out comes at most one receive
    // pause later than on a quiet line (read: 3 to 4 s; write: its frames, then 2 to 3 s).
    EXPECT_LE(shownAt[0], 4000 + kLateTickMs) << "the read's time-out came late";
    EXPECT_LE(shownAt[1] - writeAt, 800 + 3000 + kLateTickMs) << "the write's time-out came late";
    EXPECT_EQ(boxes().size(), 2U);
    EXPECT_EQ(shown(), work);

    // The line is quiet again: the same editor reads the configuration the flood let through.
    read();
    ASSERT_TRUE(awaitBox(2, 3000, "UPLOAD COMPLETED", QMessageBox::Information));
    EXPECT_EQ(shown(), work);
}

}  // namespace
}  // namespace ornak::faults
