// The "Line Monitor" window: opened from its own command on the menu bar, once and without
// blocking the editor; it shows what went over the line since the editor started; pause, clear,
// copy and both saves work on what it keeps.

#include "ui/line_monitor/line_monitor_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "message_boxes.h"
#include "monitor_fixtures.h"
#include "monitor_lines.h"
#include "ui/line_monitor/line_monitor.h"
#include "window_fixture.h"

namespace ornak {
namespace {

using test::FixedClock;
using testing::FreshWindow;
using testing::MessageBoxCloser;

// Two tests drive the monitor through the full editor window and find its widgets by object name.
// The fixture tests below build a LineMonitor by itself on a fixed clock, feed it through its
// observer and read the outcome from the table, the status label, the clipboard and saved files.
// New lines reach the table only on a refresh, so a test either calls one, or moves the clock and
// lets the event loop run, before it counts rows. SetUp and kTextLines belong together: the four
// strings are its four lines, in order.
TEST(LineMonitorWindow, ALineMonitorCommandRightAfterCommunicationSetting) {
    FreshWindow w;
    QStringList bar;
    for (QAction* action : w.window.menuBar()->actions()) {
        // An entry that opens a menu may have no name on its action, so the menu's name stands in
        // for it; a plain command has no menu and is listed by its action's name.
        bar << (action->objectName().isEmpty() && action->menu() ? action->menu()->objectName()
                                                                 : action->objectName());
    }
    EXPECT_EQ(bar, (QStringList{"mnuFile", "mnuEdit", "mnuComSetting", "mnuLineMonitor",
                                "mnuDownloadUpload"}));
    QAction* monitor = w.child<QAction>("mnuLineMonitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->text().toStdString(), "Line Monitor");
    EXPECT_EQ(monitor->menu(), nullptr) << "a command, not a menu";
    EXPECT_EQ(w.child<QAction>("mnuComSetting")->menu(), nullptr);
}

TEST(LineMonitorWindow, OpensOnceWithoutBlockingAndShowsTrafficFromTheStart) {
    FreshWindow w;
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    // Traffic before the monitor is first opened is kept.
    MessageBoxCloser closer;
    w.window.findChild<QGroupBox*>("Frame4")->findChild<QPushButton*>("Command1")->click();
    ASSERT_EQ(closer.seen().size(), 1u);

    QAction* command = w.child<QAction>("mnuLineMonitor");
    command->trigger();
    auto* monitor = w.window.findChild<LineMonitorWindow*>("frmLineMonitor");
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(monitor->windowTitle().toStdString(), "Line Monitor");
    EXPECT_EQ(test::shownLines(*monitor->table()->model()),
              std::vector<std::string>{"TX 8 address change from 1 to 1"});

    // The pointer is used again after close(), so closing may hide the window but must not delete
    // it. The first trigger then shows it again and the second finds it open; neither may create
    // another.
    monitor->close();
    command->trigger();
    command->trigger();
    EXPECT_EQ(w.window.findChildren<LineMonitorWindow*>().size(), 1);
    EXPECT_TRUE(monitor->isVisible());

    // The editor goes on while it is open; closing the editor closes it.
    w.window.findChild<QGroupBox*>("Frame4")->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(closer.seen().size(), 2u);
    w.window.close();
    EXPECT_FALSE(monitor->isVisible());
}

// A monitor of its own on a fixed clock, with four lines in its window.
class MonitorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1970-01-01 00:00:01.234 UTC on its clock; the tests run with TZ=UTC.
        m_clock.stamp = {1234, 1234};
        LinkObserver& link = m_monitor.observer();
        link.frameSent({0xAA, 0x20, 0x7E, 0xC8});
        link.transferStarted(Transfer::Read);
        m_clock.stamp = {1734, 1734};
        // The first byte, 0x0C, is sender 12, and "12.5" is no whole number, so the line's meaning
        // holds both a comma and quotes, which the CSV test relies on.
        link.bytesReceived({0x0C, 0x21, 0xC4, 0xA8}, "12.5");
        link.commandFailed("Cannot open, \"COM3\" busy");
        // No refresh is called between here and the row count below, so showing the window has to
        // take in the lines already logged.
        m_monitor.showWindow();
        m_window = m_monitor.window();
        ASSERT_NE(m_window, nullptr);
        m_model = m_window->table()->model();
        ASSERT_EQ(m_model->rowCount(), 4);
    }

    template <typename T>
    T* child(const char* name) const {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A file that cannot be opened reads as empty text, which then fails the comparison. It is
    // opened without the Text flag, so line ends reach the test as they stand in the file.
    QString read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QWidget m_owner;
    FixedClock m_clock;
    // Built from m_owner and m_clock, so both are declared above it; members are destroyed in
    // reverse order, so both also outlive it.
    LineMonitor m_monitor{&m_owner, TrafficLog::kDefaultCapacity, m_clock};
    LineMonitorWindow* m_window = nullptr;
    QAbstractItemModel* m_model = nullptr;
    QTemporaryDir m_dir;
};

// clang-format off
const QString kTextLines[] = {
    "     1234 ms  1970-01-01 00:00:01.234  TX      4  read request  AA 20 7E C8\n",
    "     1234 ms  1970-01-01 00:00:01.234  LINK       read started: a read reply is awaited until "
    "tick 4\n",
    "     1734 ms  1970-01-01 00:00:01.734  RX      4  no reply: write acknowledge from 12, but "
    "the current address \"12.5\" is no whole number from 0 to 255; CRC right  0C 21 C4 A8\n",
    "     1734 ms  1970-01-01 00:00:01.734  LINK       command failed: Cannot open, \"COM3\" busy\n",
};
// clang-format on

TEST_F(MonitorWindowTest, CopyTakesTheSelectedRowsOrAll) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        QString text;
    };
    const Case cases[] = {
        {"nothing selected", {}, kTextLines[0] + kTextLines[1] + kTextLines[2] + kTextLines[3]},
        {"two rows, picked from the bottom up", {3, 0}, kTextLines[0] + kTextLines[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QItemSelectionModel* selection = m_window->table()->selectionModel();
        selection->clearSelection();
        for (const int row : c.selected) {
            // Select adds to what is already selected and Rows widens the one cell to its whole
            // row, so picking 3 and then 0 leaves both rows selected. The expected text is in
            // table order, 0 before 3, not in the order of picking.
            selection->select(m_model->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QApplication::clipboard()->clear();
        child<QPushButton>("btnCopy")->click();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.text.toStdString());
        // The keyboard's copy in the table does the same.
        QApplication::clipboard()->clear();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        m_window->table()->setFocus();
        QTest::keySequence(m_window->table(), QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.text.toStdString());
    }
}

TEST_F(MonitorWindowTest, SavesEveryLineAsTextAndAsCsv) {
    const QString text = m_dir.filePath(QStringLiteral("lines.txt"));
    const QString csv = m_dir.filePath(QStringLiteral("lines.csv"));
    // Paused with a line waiting: a save still holds every line kept.
    child<QPushButton>("btnPause")->click();
    m_monitor.observer().transferTimedOut(Transfer::Read, 4);
    // The refresh under pause leaves the table at 4 rows while the log holds 5, so a save made
    // from the rows would lack the timeout line.
    m_monitor.model().refresh();
    ASSERT_EQ(m_model->rowCount(), 4);

    EXPECT_EQ(m_window->saveText(text).toStdString(), "");
    EXPECT_EQ(read(text).toStdString(),
              (kTextLines[0] + kTextLines[1] + kTextLines[2] + kTextLines[3] +
               "     1734 ms  1970-01-01 00:00:01.734  LINK       read timed out "
               "on tick 4\n")
                  .toStdString());
    // An empty result means the file was written. In the expected text a field is quoted where it
    // holds a comma or a quote, and inner quotes are doubled. A LINK line keeps the commas of its
    // empty length and bytes.
    EXPECT_EQ(m_window->saveCsv(csv).toStdString(), "");
    EXPECT_EQ(read(csv).toStdString(),
              "ms,clock,direction,length,meaning,bytes\r\n"
              "1234,1970-01-01 00:00:01.234,TX,4,read request,AA 20 7E C8\r\n"
              "1234,1970-01-01 00:00:01.234,LINK,,read started: a read reply is awaited until "
              "tick 4,\r\n"
              "1734,1970-01-01 00:00:01.734,RX,4,\"no reply: write acknowledge from 12, but the "
              "current address \"\"12.5\"\" is no whole number from 0 to 255; CRC right\",0C 21 "
              "C4 A8\r\n"
              "1734,1970-01-01 00:00:01.734,LINK,,\"command failed: Cannot open, \"\"COM3\"\" "
              "busy\",\r\n"
              "1734,1970-01-01 00:00:01.734,LINK,,read timed out on tick 4,\r\n");
}

TEST_F(MonitorWindowTest, ASaveThatCannotBeWrittenSaysWhy) {
    const QString missing = m_dir.filePath(QStringLiteral("no-such-folder/lines.csv"));
    EXPECT_FALSE(m_window->saveCsv(missing).isEmpty());
    EXPECT_FALSE(m_window->saveText(missing).isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(MonitorWindowTest, PauseHoldsTheRowsAndClearEmptiesThem) {
    auto* pause = child<QPushButton>("btnPause");
    auto* status = child<QLabel>("lblStatus");
    EXPECT_EQ(status->text().toStdString(), "4 lines");
    pause->click();
    m_monitor.observer().transferCompleted(Transfer::Read);
    m_monitor.observer().transferCompleted(Transfer::Write);
    // The fixed clock does not run by itself, so the quiet time is added by hand. The wait below
    // then gives the event loop time for a poll, which would show the two lines if the pause did
    // not hold them.
    m_clock.stamp.sinceStartMs += LineMonitorModel::kQuietMs;
    testing::waitUntil([] { return false; }, 2 * LineMonitorModel::kQuietMs);
    EXPECT_EQ(m_model->rowCount(), 4);
    EXPECT_EQ(status->text().toStdString(), "4 lines; paused, 2 lines not shown yet");
    pause->click();
    EXPECT_EQ(m_model->rowCount(), 6);
    EXPECT_EQ(status->text().toStdString(), "6 lines");

    child<QPushButton>("btnClear")->click();
    EXPECT_EQ(m_model->rowCount(), 0);
    EXPECT_TRUE(m_monitor.log().empty());
    EXPECT_EQ(status->text().toStdString(), "0 lines");
}

TEST_F(MonitorWindowTest, FollowsTheTrafficOnlyWhileShown) {
    EXPECT_TRUE(m_monitor.model().isLive());
    m_window->close();
    EXPECT_FALSE(m_monitor.model().isLive());
    m_monitor.showWindow();
    EXPECT_TRUE(m_monitor.model().isLive());
}

TEST_F(MonitorWindowTest, HoldsTheLast10000LinesOf100000Events) {
    const Bytes reply(117, 0x5A);
    for (int i = 0; i < 100'000; ++i) {
        m_monitor.observer().bytesReceived(reply, "1");
        // True ten times, at 0, 10000 and so on up to 90000, so the window also has events to
        // handle while lines are being dropped, not just at the end.
        if (i % 10'000 == 0) {
            QApplication::processEvents();
        }
    }
    m_monitor.model().refresh();
    // The rows left are those of the last 10000 events, 90000 to 99999; the 4 lines from SetUp
    // were dropped with the earlier ones.
    EXPECT_EQ(m_model->rowCount(), 10'000);
    EXPECT_EQ(child<QLabel>("lblStatus")->text().toStdString(), "10000 lines, the last 10000 kept");
    // The ring and 117 bytes a line, with room for the allocator's rounding.
    EXPECT_LE(m_monitor.log().byteCount(), 10'000 * (sizeof(TrafficLine) + 128));
    // Row 9999 is the last one. With every byte 0x5A the sender reads as 90, and the CRC carried
    // is the run's last two bytes, 5A 5A.
    EXPECT_EQ(test::cell(*m_model, 9'999, TrafficColumn::Meaning),
              "read reply from 90 with function byte 5A and count byte 5A (not examined); CRC "
              "wrong (carries 5A 5A, should be 2E 1D)");
}

}  // namespace
}  // namespace ornak
