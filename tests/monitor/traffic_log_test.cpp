// The monitor's ring of lines: oldest first, the oldest replaced once full, sequence numbers
// that run on, and memory that stops growing at its capacity however many lines come.

#include "monitor/traffic_log.h"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "monitor/traffic_recorder.h"
#include "monitor_fixtures.h"

namespace ornak::test {
namespace {

// Reads the log from index 0, the oldest line still kept. The tests give a line its push number as
// tick, so the result shows which lines are left and in what order.
std::vector<int> ticks(const TrafficLog& log) {
    std::vector<int> result;
    for (std::size_t i = 0; i < log.size(); ++i) {
        result.push_back(log.at(i).tick);
    }
    return result;
}

TEST(TrafficLog, KeepsTheLastLinesOldestFirst) {
    struct Case {
        const char* name;
        int pushed;
        std::vector<int> kept;
        std::uint64_t first;
    };
    // With three places, the first sequence is the number of lines pushed out: 8 pushed less 3
    // kept gives 5, and the lines left are 5, 6 and 7.
    const Case cases[] = {
        {"empty", 0, {}, 0},
        {"below capacity", 2, {0, 1}, 0},
        {"exactly full", 3, {0, 1, 2}, 0},
        {"one over", 4, {1, 2, 3}, 1},
        {"round the ring twice and more", 8, {5, 6, 7}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrafficLog log(3);
        for (int i = 0; i < c.pushed; ++i) {
            log.push().tick = i;
        }
        EXPECT_EQ(ticks(log), c.kept);
        EXPECT_EQ(log.firstSequence(), c.first);
        // The next sequence counts replaced lines too, so it runs ahead of size() once the ring is
        // full: after 8 pushes it is 8 while size() is 3.
        EXPECT_EQ(log.nextSequence(), static_cast<std::uint64_t>(c.pushed));
        for (std::size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log.at(i).sequence, c.first + i);
        }
    }
}

TEST(TrafficLog, AReplacedLineCarriesNothingOfTheOldOne) {
    // One place only, so the second push has to replace the very line filled here.
    TrafficLog log(1);
    // The reference is used for filling the line before the next push, which replaces it; after
    // that push it no longer stands for the old line.
    TrafficLine& old = log.push();
    old.kind = TrafficKind::TimedOut;
    old.transfer = Transfer::Write;
    old.tick = 3;
    old.at = {5, 6};
    keepBytes(old, {0x01, 0x02});
    keepText(old, "reason");
    const TrafficLine& line = log.push();
    // Each field checked from here on was given another value above, so anything left over from
    // the old line fails one of these checks.
    EXPECT_EQ(line.kind, TrafficKind::Sent);
    EXPECT_EQ(line.transfer, Transfer::Read);
    EXPECT_EQ(line.tick, 0);
    EXPECT_EQ(line.at.sinceStartMs, 0);
    EXPECT_EQ(line.length, 0u);
    EXPECT_TRUE(line.bytes.empty());
    EXPECT_TRUE(line.text.empty());
}

TEST(TrafficLog, ClearForgetsTheLinesAndNumbersOnFromWhereItWas) {
    TrafficLog log(3);
    for (int i = 0; i < 5; ++i) {
        log.push().tick = i;
    }
    log.clear();
    EXPECT_TRUE(log.empty());
    // Five pushes used the numbers 0 to 4, so the next line is number 5 although the log is empty.
    // First and next sequence agree while nothing is kept.
    EXPECT_EQ(log.firstSequence(), 5u);
    log.push().tick = 9;
    EXPECT_EQ(ticks(log), std::vector<int>{9});
    EXPECT_EQ(log.at(0).sequence, 5u);
}

TEST(TrafficLog, WakesItsListenerOnceAtTheFirstLineAfterItAsked) {
    TrafficLog log(3);
    int calls = 0;
    log.push();
    log.setGrowthListener([&] { ++calls; });
    log.push();
    EXPECT_EQ(calls, 0) << "not asked yet";
    // One request is good for one call: the first of the five pushes uses it up, and the other
    // four find none until wakeOnNextLine() is called again.
    log.wakeOnNextLine();
    for (int i = 0; i < 5; ++i) {
        log.push();
    }
    EXPECT_EQ(calls, 1) << "a burst wakes it once";
    log.wakeOnNextLine();
    // The request made just before is still open when the listener goes, and another follows it.
    // The push after them must cope with a request that has nobody to call.
    log.setGrowthListener({});
    log.wakeOnNextLine();
    log.push();
    EXPECT_EQ(calls, 1) << "removed, it is called no more";
}

TEST(TrafficLog, ALongRunIsKeptInPartWithItsWholeLength) {
    TrafficLine line;
    // The length tells what came and the bytes what was kept: of 1024 + 500 bytes the line reports
    // 1524 and holds 1024.
    keepBytes(line, Bytes(TrafficLine::kKeptBytes + 500, 0xAB));
    EXPECT_EQ(line.length, TrafficLine::kKeptBytes + 500);
    EXPECT_EQ(line.bytes.size(), TrafficLine::kKeptBytes);
    keepText(line, std::string(TrafficLine::kKeptText + 1, 'x'));
    EXPECT_EQ(line.text.size(), TrafficLine::kKeptText);
}

// Every event of a busy session through the recorder: sent frames, replies, transfer lines.
void feed(TrafficRecorder& recorder, int events) {
    const Bytes reply(117, 0x5A);
    const Bytes frame(51, 0x21);
    for (int i = 0; i < events; ++i) {
        // 10,000 leaves a remainder of 1 when divided by 3, so in a long feed a place in the full
        // ring gets a different kind of line on each round, and its buffers must serve 51 bytes,
        // 117 bytes and none in turn.
        switch (i % 3) {
            case 0:
                recorder.frameSent(frame);
                break;
            case 1:
                recorder.bytesReceived(reply, "1");
                break;
            default:
                recorder.transferTimedOut(Transfer::Read, 4);
                break;
        }
    }
}

TEST(TrafficLog, MemoryIsBoundedHoweverManyLinesCome) {
    // The editor keeps the last 10,000 lines from its start, as its users are told.
    constexpr std::size_t kPromisedLines = 10'000;
    FixedClock clock;
    // Made without a capacity, so the size checks below tie the default one to the promised
    // number.
    TrafficLog log;
    TrafficRecorder recorder(log, clock);
    feed(recorder, static_cast<int>(kPromisedLines));
    const std::size_t atCapacity = log.byteCount();
    EXPECT_EQ(log.size(), kPromisedLines);
    EXPECT_EQ(log.firstSequence(), 0U);
    feed(recorder, 100'000);
    EXPECT_EQ(log.size(), kPromisedLines);
    EXPECT_EQ(log.firstSequence(), 100'000U) << "the oldest lines make room, the last stay";
    // The ring and at most the longest run's bytes per line (a line reuses the buffers of the
    // one it replaces): about 2 MB for 10,000 lines, however many came before.
    const std::size_t bound = kPromisedLines * (sizeof(TrafficLine) + 117) + sizeof(TrafficLog);
    // Both figures are held against the bound and not against each other, because a place that
    // first took a 51-byte frame may grow later when a 117-byte reply lands in it.
    EXPECT_LE(atCapacity, bound);
    EXPECT_LE(log.byteCount(), bound);
    std::cout << "[ FIGURES  ] " << log.size() << " lines hold " << atCapacity
              << " bytes; after 100,000 more events " << log.byteCount() << " bytes\n";
}

}  // namespace
}  // namespace ornak::test
