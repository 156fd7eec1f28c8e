// The line monitor's table over its traffic log: it takes new lines in on its refresh (one
// insertion however many came), holds still while paused without losing a line, lets lines the
// log dropped go from its top, and shows each column's text.

#include "ui/line_monitor/line_monitor_model.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QSignalSpy>

#include "message_boxes.h"
#include "monitor/traffic_recorder.h"
#include "monitor_fixtures.h"
#include "monitor_lines.h"

namespace ornak {
namespace {

using test::FixedClock;

// A log of small capacity, its recorder and the table over it.
struct Table {
    explicit Table(std::size_t capacity = TrafficLog::kDefaultCapacity) : log(capacity) {}

    // Lines numbered by their tick: "LINK read timed out on tick n".
    void add(int from, int count) {
        for (int n = from; n < from + count; ++n) {
            recorder.transferTimedOut(Transfer::Read, n);
        }
    }
    std::vector<int> shownTicks() const {
        std::vector<int> ticks;
        for (int r = 0; r < model.rowCount(); ++r) {
            const TrafficLine* line = model.line(r);
            ticks.push_back(line ? line->tick : -1);
        }
        return ticks;
    }

    FixedClock clock;
    TrafficLog log;
    TrafficRecorder recorder{log, clock};
    LineMonitorModel model{log, clock};
};

TEST(LineMonitorModel, TakesNewLinesInOnItsRefreshInOneInsertion) {
    Table table;
    QSignalSpy inserted(&table.model, &QAbstractItemModel::rowsInserted);
    table.add(1, 50);
    EXPECT_EQ(table.model.rowCount(), 0) << "no row before the refresh";
    table.model.refresh();
    EXPECT_EQ(table.model.rowCount(), 50);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 49);
    table.model.refresh();
    EXPECT_EQ(inserted.count(), 1) << "nothing new, no insertion";
}

// Runs the event loop for twice the table's quiet time.
void letItPoll() {
    testing::waitUntil([] { return false; }, 2 * LineMonitorModel::kQuietMs);
}

TEST(LineMonitorModel, TakesLinesInWhenTheTrafficRestsOrHasWaitedLong) {
    Table table;
    table.clock.stamp.sinceStartMs = 1000;
    table.model.setLive(true);
    EXPECT_FALSE(table.model.isWaiting()) << "no line, no timer";
    table.add(1, 1);  // stamped now
    EXPECT_TRUE(table.model.isWaiting()) << "the first line starts the wait";
    letItPoll();
    EXPECT_EQ(table.model.rowCount(), 0) << "the traffic goes on: a reply may be coming";
    table.clock.stamp.sinceStartMs += LineMonitorModel::kQuietMs;
    EXPECT_TRUE(testing::waitUntil([&] { return table.model.rowCount() == 1; },
                                   5 * LineMonitorModel::kQuietMs));
    EXPECT_FALSE(table.model.isWaiting()) << "every line taken in: nothing runs until the next";

    // Traffic that never rests is taken in once its oldest new line has waited long enough.
    table.add(2, 1);
    table.clock.stamp.sinceStartMs += LineMonitorModel::kLongestWaitMs - 10;
    table.add(3, 1);
    letItPoll();
    EXPECT_EQ(table.model.rowCount(), 1);
    table.clock.stamp.sinceStartMs += 10;
    table.add(4, 1);
    EXPECT_TRUE(testing::waitUntil([&] { return table.model.rowCount() == 4; },
                                   5 * LineMonitorModel::kQuietMs));

    // At rest while not live, however quiet; caught up at once when live again.
    table.model.setLive(false);
    table.add(5, 1);
    EXPECT_FALSE(table.model.isWaiting());
    table.clock.stamp.sinceStartMs += 10 * LineMonitorModel::kLongestWaitMs;
    letItPoll();
    EXPECT_EQ(table.model.rowCount(), 4);
    table.model.setLive(true);
    EXPECT_EQ(table.model.rowCount(), 5);
}

TEST(LineMonitorModel, PausedItHoldsStillAndLosesNoLine) {
    struct Case {
        const char* name;
        std::size_t capacity;
        int beforePause;
        int whilePaused;
        std::vector<int> paused;   // ticks shown while paused, after a refresh
        std::uint64_t waiting;     // lines kept but not shown
        std::vector<int> resumed;  // ticks shown after resuming
    };
    const Case cases[] = {
        {"room in the log", 10, 2, 3, {1, 2}, 3, {1, 2, 3, 4, 5}},
        {"the log drops shown lines meanwhile", 3, 3, 2, {3}, 2, {3, 4, 5}},
        {"the log drops every shown line meanwhile", 3, 2, 4, {}, 3, {4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table(c.capacity);
        table.add(1, c.beforePause);
        table.model.refresh();
        table.model.setPaused(true);
        table.add(1 + c.beforePause, c.whilePaused);
        table.model.refresh();
        EXPECT_EQ(table.shownTicks(), c.paused);
        EXPECT_EQ(table.model.waitingLines(), c.waiting);
        table.model.setPaused(false);
        EXPECT_EQ(table.shownTicks(), c.resumed);
        EXPECT_EQ(table.model.waitingLines(), 0u);
    }
}

TEST(LineMonitorModel, LinesTheLogDroppedLeaveTheTop) {
    Table table(3);
    table.add(1, 3);
    table.model.refresh();
    table.add(4, 2);
    // Before the refresh the rows of dropped lines show nothing rather than other lines.
    EXPECT_EQ(table.shownTicks(), (std::vector<int>{-1, -1, 3}));
    EXPECT_FALSE(table.model.data(table.model.index(0, 0)).isValid());
    table.model.refresh();
    EXPECT_EQ(table.shownTicks(), (std::vector<int>{3, 4, 5}));
}

TEST(LineMonitorModel, ClearForgetsEveryLine) {
    Table table;
    table.add(1, 3);
    table.model.refresh();
    table.model.clear();
    EXPECT_EQ(table.model.rowCount(), 0);
    EXPECT_TRUE(table.log.empty());
    table.add(9, 1);
    table.model.refresh();
    EXPECT_EQ(table.shownTicks(), std::vector<int>{9});
}

TEST(LineMonitorModel, EachColumnSaysItsPart) {
    Table table;
    // 2023-11-14 22:13:20.250 UTC; the tests run with TZ=UTC.
    table.clock.stamp = {1234, 1700000000250};
    table.recorder.frameSent({0xAA, 0x20, 0x7E, 0xC8});
    table.recorder.bytesReceived({0x02, 0x21, 0xC0, 0xC8}, "1");
    table.recorder.transferCompleted(Transfer::Write);
    table.model.refresh();
    struct Row {
        const char* time;
        const char* clock;
        const char* direction;
        const char* length;
        const char* meaning;
        const char* bytes;
        bool trouble;
    };
    // clang-format off
    const Row rows[] = {
        {"1234", "22:13:20.250", "TX", "4", "read request", "AA 20 7E C8", false},
        {"1234", "22:13:20.250", "RX", "4",
         "no reply: write acknowledge from 2, but the current address is 1; CRC right",
         "02 21 C0 C8", true},
        {"1234", "22:13:20.250", "LINK", "", "write completed", "", false},
    };
    // clang-format on
    ASSERT_EQ(table.model.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const Row& row = rows[r];
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Time), row.time);
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Clock), row.clock);
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Direction), row.direction);
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Length), row.length);
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Meaning), row.meaning);
        EXPECT_EQ(test::cell(table.model, r, TrafficColumn::Bytes), row.bytes);
        const QModelIndex meaning = table.model.index(r, static_cast<int>(TrafficColumn::Meaning));
        EXPECT_EQ(table.model.data(meaning, Qt::ForegroundRole).isValid(), row.trouble);
    }
}

TEST(LineMonitorModel, ALongRunShowsItsBeginningAndHasItAllInItsToolTip) {
    Table table;
    table.recorder.bytesReceived(Bytes(117, 0xAB), "1");
    table.model.refresh();
    const QModelIndex bytes = table.model.index(0, static_cast<int>(TrafficColumn::Bytes));
    const QString shown = table.model.data(bytes).toString();
    const QString all = table.model.data(bytes, Qt::ToolTipRole).toString();
    EXPECT_EQ(shown.size(), 64 * 3 - 1 + 4);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("AB AB ")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("AB ...")));
    EXPECT_EQ(all.size(), 117 * 3 - 1);
}

}  // namespace
}  // namespace ornak
