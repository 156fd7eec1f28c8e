// The link's events as lines: each event makes one line of its kind, stamped when it happened,
// with the bytes, the address or the reason it came with; an observer that lets events pass
// records nothing.

#include "monitor/traffic_observer.h"

#include <gtest/gtest.h>

#include "monitor/traffic_log.h"
#include "monitor/traffic_recorder.h"
#include "monitor_fixtures.h"

namespace ornak::test {
namespace {

TEST(TrafficRecorder, EachEventMakesOneStampedLine) {
    FixedClock clock;
    TrafficLog log;
    TrafficRecorder recorder(log, clock);
    // The events go in through the link's interface, so what is tested is the path by which the
    // link itself reports.
    LinkObserver& observer = recorder;

    clock.stamp = {10, 1700000000010};
    observer.frameSent({0xAA, 0x20, 0x7E, 0xC8});
    clock.stamp = {20, 1700000000020};
    observer.transferStarted(Transfer::Read);
    // The remaining five events share this stamp, so only their order in the log tells them apart
    // in time.
    clock.stamp = {520, 1700000000520};
    observer.bytesReceived({0x01, 0x21}, "7");
    observer.transferAbandoned(Transfer::Write);
    observer.transferCompleted(Transfer::Read);
    observer.transferTimedOut(Transfer::Write, 3);
    observer.commandFailed("Permission denied");

    // What an event does not carry must read as in a fresh line: transfer Read, tick 0, no bytes
    // and no text. The address of a received run and the reason of a failure both arrive in text.
    struct Expected {
        TrafficKind kind;
        std::int64_t sinceStartMs;
        std::int64_t clockMs;
        Transfer transfer;
        int tick;
        Bytes bytes;
        std::string text;
    };
    // clang-format off
    const Expected expected[] = {
        {TrafficKind::Sent, 10, 1700000000010, Transfer::Read, 0, {0xAA, 0x20, 0x7E, 0xC8}, ""},
        {TrafficKind::Started, 20, 1700000000020, Transfer::Read, 0, {}, ""},
        {TrafficKind::Received, 520, 1700000000520, Transfer::Read, 0, {0x01, 0x21}, "7"},
        {TrafficKind::Abandoned, 520, 1700000000520, Transfer::Write, 0, {}, ""},
        {TrafficKind::Completed, 520, 1700000000520, Transfer::Read, 0, {}, ""},
        {TrafficKind::TimedOut, 520, 1700000000520, Transfer::Write, 3, {}, ""},
        {TrafficKind::Failed, 520, 1700000000520, Transfer::Read, 0, {}, "Permission denied"},
    };
    // clang-format on
    ASSERT_EQ(log.size(), std::size(expected));
    // The sizes were asserted equal, so i is a valid index into the expected lines as well.
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const TrafficLine& line = log.at(i);
        EXPECT_EQ(line.kind, expected[i].kind);
        EXPECT_EQ(line.at.sinceStartMs, expected[i].sinceStartMs);
        EXPECT_EQ(line.at.clockMs, expected[i].clockMs);
        EXPECT_EQ(line.transfer, expected[i].transfer);
        EXPECT_EQ(line.tick, expected[i].tick);
        EXPECT_EQ(line.bytes, expected[i].bytes);
        // These runs are short enough to be kept whole, so the length equals the number of bytes
        // held.
        EXPECT_EQ(line.length, expected[i].bytes.size());
        EXPECT_EQ(line.text, expected[i].text);
    }
}

// Records only while told to, and counts the lines it finished.
class SwitchedObserver : public TrafficObserver {
public:
    using TrafficObserver::TrafficObserver;
    bool on = false;
    int filled = 0;

protected:
    // A null pointer lets the event pass: nothing is filled in and lineFilled() is not called.
    // Otherwise the same member line is handed out each time, so a later event writes over the
    // earlier one, which is enough here because only the count is checked.
    TrafficLine* nextLine() override { return on ? &m_line : nullptr; }
    // Reached once for each line that nextLine() gave out, after the event has been written into
    // it.
    void lineFilled(const TrafficLine&) override { ++filled; }

private:
    TrafficLine m_line;
};

TEST(TrafficObserver, AnEventLetPassIsNotFilled) {
    FixedClock clock;
    SwitchedObserver observer(clock);
    // One event with bytes and one without, so both ways of filling a line are tried, first
    // switched off and then on.
    observer.frameSent({0x01});
    observer.transferCompleted(Transfer::Write);
    EXPECT_EQ(observer.filled, 0);
    // The switch is asked at each event, so turning it on needs no new observer, and the two
    // events let pass before are not made up for.
    observer.on = true;
    observer.frameSent({0x01});
    observer.transferCompleted(Transfer::Write);
    EXPECT_EQ(observer.filled, 2);
}

}  // namespace
}  // namespace ornak::test
