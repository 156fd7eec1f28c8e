// The line monitor of the whole editor against the emulated panel, over the real serial
// adapter: each command and each misbehaviour of the panel shows up as the lines a user needs to
// see what went over the line, in the order it happened.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "message_boxes.h"
#include "monitor_lines.h"
#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "sim_process.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/line_monitor/line_monitor_model.h"
#include "ui/line_monitor/line_monitor_window.h"
#include "ui/setup/frm_setup.h"

namespace ornak {
namespace {

// Each test starts a panel process on a link path that SetUp has already stored as port 1,
// triggers the editor's commands by object name, and compares the monitor's whole table with the
// lines expected. Message boxes set the pace: awaitBox waits for the box that ends a command, then
// a little longer for the table to catch up. The fault tests reuse the same fixture and differ
// only in the data of a FaultCase. startPanel has to come before the first command, since SetUp
// leaves the panel unstarted.
constexpr int kTransferWaitMs = 7000;  // four ticks and the frames, with room
// Lines that come after the box: the table takes them in once the traffic rests.
constexpr int kSettleMs = LineMonitorModel::kQuietMs + 400;

// The opening lines of every write to address 1, whatever the panel then answers; the start is
// told after the last frame. The address is part of the text, so the test that changes it to 7
// spells out its own lines.
const std::string kWriteFrames[] = {
    "TX 51 write frame 1 of 3 to address 1",
    "TX 35 write frame 2 of 3 to address 1",
    "TX 41 write frame 3 of 3 to address 1",
    "LINK write started: a write acknowledge is awaited until tick 3",
};
const std::string kReadRequest[] = {
    "TX 4 read request",
    "LINK read started: a read reply is awaited until tick 4",
};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class MonitorAgainstPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Stored before the window is shown, so the path is in place when a command opens the
        // port. The panel starts later because its options differ from test to test.
        ASSERT_TRUE(m_store.setValue("Ports", "1", m_linkPath.toStdString()));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.findChild<QAction*>("mnuLineMonitor")->trigger();
        m_monitor = m_window.findChild<LineMonitorWindow*>("frmLineMonitor");
        ASSERT_NE(m_monitor, nullptr);
        ASSERT_TRUE(m_monitor->isVisible());
    }

    // The setup window is reached through a static function, not through m_window, so it is closed
    // here to keep it from staying open into the next test.
    void TearDown() override {
        if (frmSetup* setup = frmSetup::openInstance()) {
            setup->close();
        }
    }

    void startPanel(const QStringList& options = {}) {
        ASSERT_TRUE(m_sim.start(options, m_linkPath)) << m_sim.error().toStdString();
    }

    void menu(const char* action) { m_window.findChild<QAction*>(action)->trigger(); }
    void change(const QString& newAddress) {
        auto* modbus = m_window.findChild<QGroupBox*>("Frame4");
        modbus->findChild<QLineEdit*>("TextAddrNew")->setText(newAddress);
        modbus->findChild<QPushButton*>("Command1")->click();
    }

    // Waits for the box shown n-th (from 0) with this text, then for the lines after it.
    void awaitBox(std::size_t n, const char* text) {
        // The boxes are counted over the whole test, so a second command waits for n = 1 even when
        // its box has the same text as the first.
        ASSERT_TRUE(testing::waitUntil([&] { return m_boxes.seen().size() > n; }, kTransferWaitMs))
            << "no \"" << text << "\"";
        EXPECT_EQ(m_boxes.seen()[n].text.toStdString(), text);
        // The condition is never true, so this spends the full time in the event loop; a plain
        // sleep would keep the table's timer from firing.
        testing::waitUntil([] { return false; }, kSettleMs);
    }

    std::vector<std::string> lines() const {
        return test::shownLines(*m_monitor->table()->model());
    }

    // The order of these members matters: the paths come from m_dir, the port needs the store, and
    // the window needs both. Destruction runs backwards, so the window goes before the port and
    // store it refers to.
    QTemporaryDir m_dir;
    QString m_linkPath = m_dir.filePath(QStringLiteral("panel"));
    QSettingsStore m_store{m_dir.filePath(QStringLiteral("ORNAK-01.conf"))};
    QtSerialPort m_port{m_store};
    frmMainConfig m_window{m_port, m_store};
    test::SimProcess m_sim;
    testing::MessageBoxCloser m_boxes;
    LineMonitorWindow* m_monitor = nullptr;
};

TEST_F(MonitorAgainstPanel, AWriteThenAReadEachFrameAndTheirReplies) {
    startPanel();
    menu("mnuDownload");
    awaitBox(0, "DOWNLOAD COMPLETED");
    menu("mnuUpload");
    awaitBox(1, "UPLOAD COMPLETED");
    // A braced begin and end make a vector from the range here, because a pointer to std::string
    // does not convert to a string. The braced literals beside them are lists of elements.
    EXPECT_EQ(lines(), join({{std::begin(kWriteFrames), std::end(kWriteFrames)},
                             {"RX 4 write acknowledge from 1 (the current address); CRC right",
                              "LINK write completed"},
                             {std::begin(kReadRequest), std::end(kReadRequest)},
                             {"RX 117 read reply from 1; CRC right", "LINK read completed"}}));

    // Each line carries its time since start, rising, and the clock.
    const QAbstractItemModel& model = *m_monitor->table()->model();
    long long previous = -1;
    for (int r = 0; r < model.rowCount(); ++r) {
        const long long ms = std::stoll(test::cell(model, r, TrafficColumn::Time));
        // Equal times are allowed, as several lines can fall in the same millisecond; starting
        // from -1 lets the first line be at 0.
        EXPECT_GE(ms, previous);
        previous = ms;
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$"))
                        .match(QString::fromStdString(test::cell(model, r, TrafficColumn::Clock)))
                        .hasMatch());
    }
}

TEST_F(MonitorAgainstPanel, AnAddressChangeAndTheWriteToTheNewAddress) {
    startPanel();
    change(QStringLiteral("7"));
    awaitBox(0, "DOWNLOAD COMPLETED");
    menu("mnuDownload");
    awaitBox(1, "DOWNLOAD COMPLETED");
    // The change has no LINK line because no reply is awaited. Afterwards both the frames and the
    // judging of the acknowledge use address 7.
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "TX 8 address change from 1 to 7",
                           "TX 51 write frame 1 of 3 to address 7",
                           "TX 35 write frame 2 of 3 to address 7",
                           "TX 41 write frame 3 of 3 to address 7",
                           "LINK write started: a write acknowledge is awaited until tick 3",
                           "RX 4 write acknowledge from 7 (the current address); CRC right",
                           "LINK write completed",
                       }));
}

struct FaultCase {
    const char* name;
    QStringList options;
    const char* action;
    const char* box;
    // The whole table, in order, so a run the link did not accept is listed too. Three 4-byte
    // acknowledges show as one run of 12, while the split reply shows as two, 58 + 59 = 117.
    std::vector<std::string> expected;
};

// GoogleTest finds this by the argument's type and prints the case by name when a test fails.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class MonitorAgainstFaultyPanel : public MonitorAgainstPanel,
                                  public ::testing::WithParamInterface<FaultCase> {};

TEST_P(MonitorAgainstFaultyPanel, ShowsWhatCameAndHowTheTransferEnded) {
    const FaultCase& c = GetParam();
    startPanel(c.options);
    menu(c.action);
    awaitBox(0, c.box);
    EXPECT_EQ(lines(), c.expected);
}

// Defined ahead of kFaults, whose entries copy them: objects in one file are initialised in the
// order of their definitions.
const std::vector<std::string> kWrite(std::begin(kWriteFrames), std::end(kWriteFrames));
const std::vector<std::string> kRead(std::begin(kReadRequest), std::end(kReadRequest));

// clang-format off
const FaultCase kFaults[] = {
    {"NoAnswerToAWrite", {"--no-answer"}, "mnuDownload", "DOWNLOAD FAIL.",
     join({kWrite, {"LINK write timed out on tick 3"}})},
    {"NoAnswerToARead", {"--no-answer"}, "mnuUpload", "UPLOAD FAIL.",
     join({kRead, {"LINK read timed out on tick 4"}})},
    {"AcknowledgeFromAnotherAddress", {"--ack-address", "2"}, "mnuDownload", "DOWNLOAD FAIL.",
     join({kWrite, {"RX 4 no reply: write acknowledge from 2, but the current address is 1; "
                    "CRC right",
                    "LINK write timed out on tick 3"}})},
    {"AcknowledgeWithAnotherFunctionByte", {"--ack-function", "0x22"}, "mnuDownload",
     "DOWNLOAD FAIL.",
     join({kWrite, {"RX 4 no reply: 4 bytes with function byte 22, not 21",
                    "LINK write timed out on tick 3"}})},
    {"AcknowledgeAfterEveryFrame", {"--ack-every-frame"}, "mnuDownload", "DOWNLOAD FAIL.",
     join({kWrite, {"RX 12 no reply: 12 bytes, not 4 (write acknowledge) or 117 (read reply); "
                    "begins as a write acknowledge from 1",
                    "LINK write timed out on tick 3"}})},
    {"ReplyOf116Bytes", {"--reply-length", "116"}, "mnuUpload", "UPLOAD FAIL.",
     join({kRead, {"RX 116 no reply: 116 bytes, not 4 (write acknowledge) or 117 (read reply); "
                   "begins as a read reply from 1",
                   "LINK read timed out on tick 4"}})},
    // Split far clear of the receive event's 500 ms, even on a busy machine.
    {"SplitReply", {"--split-reply", "1200"}, "mnuUpload", "UPLOAD FAIL.",
     join({kRead, {"RX 58 no reply: 58 bytes, not 4 (write acknowledge) or 117 (read reply); "
                   "begins as a read reply from 1",
                   "RX 59 no reply: 59 bytes, not 4 (write acknowledge) or 117 (read reply)",
                   "LINK read timed out on tick 4"}})},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Panel, MonitorAgainstFaultyPanel, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix, so the names in kFaults are written without spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ornak
