// The link's transfers against a scripted port and window on a virtual clock: commands in each
// state, replies and time-outs, overlapping commands, failures, and events while a box is open.

#include "link/link.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link_rig.h"

namespace ornak::test {
namespace {

// What the link is doing when the command under test is given. Upload means that a read waits for
// its reply, Download that a write waits for its acknowledge.
enum class Start { Idle, Upload, Download };
enum class Command { Read, Write, Change };

// Where the starting states of bringTo() have got to: one tick counted.
constexpr Millis kStartedAt = 1500;

// The commands run to their return without the event loop. A write that sends its three frames
// moves the clock on by 500 ms through its two pauses, yet ticks that fall due meanwhile are not
// delivered before the next runUntil.
void run(Rig& rig, Command command) {
    switch (command) {
        case Command::Read:
            rig.link.ReadConfig();
            break;
        case Command::Write:
            rig.link.WriteConfig();
            break;
        case Command::Change:
            rig.link.ChangeAddress();
            break;
    }
}

// Leaves the link waiting for a read or a write with one tick counted, or idle.
void bringTo(Rig& rig, Start start) {
    rig.runUntil(kCommandAt);
    if (start == Start::Upload) {
        rig.link.ReadConfig();
    } else if (start == Start::Download) {
        rig.link.WriteConfig();
    }
    // Ticks fall at 1000 and 2000, so stopping at 1500 delivers one. A write has moved the clock
    // to 600 by now, which is still before that tick.
    rig.runUntil(kStartedAt);
}

// The last two bytes are arbitrary. The link completes a write on them all the same, so the
// address, the function and the length of four decide.
Bytes ack(std::uint8_t address, std::uint8_t function) {
    return {address, function, 0x12, 0x34};
}

// Used for runs of a wrong length, such as 5, 116 or 118 bytes.
Bytes filler(std::size_t length) {
    return Bytes(length, 0x55);
}

// The first count bytes of a run, or the rest after them.
Bytes head(const Bytes& run, std::size_t count) {
    // The count must not exceed the length of the run, or the iterator passes its end. With 60,
    // head gives 60 bytes of a read reply and rest the remaining 57.
    return Bytes(run.begin(), run.begin() + count);
}
Bytes rest(const Bytes& run, std::size_t count) {
    return Bytes(run.begin() + count, run.end());
}

// A read reply from address with point count 64 and every input "NC"; bytes 2, 3 and 117 carry
// values that must not matter.
Bytes readReply(std::uint8_t address) {
    Bytes reply(117, 0x00);
    reply[0] = address;
    reply[1] = 0x20;
    reply[2] = 0x71;
    // The window starts with a point count of 16, so a 64 there shows that the reply was applied.
    reply[3 + 43] = 64;  // R44, the point count
    reply[116] = 0xEE;
    return reply;
}

// The head is the part compared byte for byte, the length that of the whole frame. Where both are
// equal, as for the read request and the address change, the complete frame is checked.
struct FrameHead {
    Bytes head;
    std::size_t length;
};

// The first byte is 0xAA although the window shows address 1: a read is not sent to the shown
// address, and a reply from any of the addresses tried here is taken.
const FrameHead kReadRequest{{0xAA, 0x20, 0x7E, 0xC8}, 4};
// In the three write frames the length is the third byte plus five: 0x2E is 46 and gives 51, 0x1E
// is 30 and gives 35, 0x24 is 36 and gives 41. The configuration may alter the bytes behind the
// head, so they are left out.
const FrameHead kWrite1{{0x01, 0x21, 0x2E}, 51};
const FrameHead kWrite2{{0x01, 0x22, 0x1E}, 35};
const FrameHead kWrite3{{0x01, 0x23, 0x24}, 41};
// The first byte is the current address and the sixth the new one. The last two bytes change with
// the content, as the frames for 0 and 12 in the refusal test show.
const FrameHead kChangeTo2{{0x01, 0x05, 0x00, 0x64, 0x00, 0x02, 0x0D, 0xD4}, 8};

// Compares the frames written since index from, so that those sent to reach the starting state are
// passed over. An ASSERT in here leaves this helper alone; the calling test goes on.
void expectFrames(const std::vector<WrittenFrame>& written, std::size_t from,
                  const std::vector<FrameHead>& expected) {
    // The subtraction is unsigned, so from must be a size taken earlier from the same list, which
    // only grows during a test.
    ASSERT_EQ(written.size() - from, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Bytes& frame = written[from + i].bytes;
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // Checked before the head is compared, since the iterators below need a frame at least as
        // long as the head.
        ASSERT_EQ(frame.size(), expected[i].length);
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + expected[i].head.size()), expected[i].head);
    }
}

// Three rules meet in this table: a read takes over from whatever waits and counts from zero, a
// write gives way to whatever waits, and an address change is sent beside a waiting transfer
// without touching its state or count.
TEST(LinkCommands, EachCommandInEachState) {
    // An address change reports success with the same text as an acknowledged write, so the text
    // alone does not tell them apart.
    const std::string kDone = "DOWNLOAD COMPLETED";
    struct Case {
        const char* name;
        Start start;
        Command command;
        // Frames sent by the command itself; empty where a write finds the link busy.
        std::vector<FrameHead> frames;
        const char* state;
        // The starting states leave a count of 1. A 0 after them therefore proves a restart, a 1
        // that the running count was left alone.
        int tickCount;
        std::vector<std::string> messages;
        // The address change puts the new address in the window as soon as its frame is out,
        // without waiting for an answer.
        const char* currentAddress;
    };
    const Case cases[] = {
        {"read from idle", Start::Idle, Command::Read, {kReadRequest}, "UPLOAD", 0, {}, "1"},
        {"read again restarts the count",
         Start::Upload,
         Command::Read,
         {kReadRequest},
         "UPLOAD",
         0,
         {},
         "1"},
        {"read replaces a waiting write",
         Start::Download,
         Command::Read,
         {kReadRequest},
         "UPLOAD",
         0,
         {},
         "1"},
        {"write from idle",
         Start::Idle,
         Command::Write,
         {kWrite1, kWrite2, kWrite3},
         "DOWNLOAD",
         0,
         {},
         "1"},
        {"write while a read waits", Start::Upload, Command::Write, {}, "UPLOAD", 1, {}, "1"},
        {"write while a write waits", Start::Download, Command::Write, {}, "DOWNLOAD", 1, {}, "1"},
        {"change from idle, no panel",
         Start::Idle,
         Command::Change,
         {kChangeTo2},
         "IDLE",
         0,
         {kDone},
         "2"},
        {"change while a read waits",
         Start::Upload,
         Command::Change,
         {kChangeTo2},
         "UPLOAD",
         1,
         {kDone},
         "2"},
        {"change while a write waits",
         Start::Download,
         Command::Change,
         {kChangeTo2},
         "DOWNLOAD",
         1,
         {kDone},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.host.shown.newAddress = "2";
        bringTo(rig, c.start);
        // The starting state has already written no frame, one for a read or three for a write.
        const std::size_t before = rig.port.written.size();

        run(rig, c.command);

        expectFrames(rig.port.written, before, c.frames);
        EXPECT_STREQ(toText(rig.link.state()), c.state);
        EXPECT_EQ(rig.link.tickCount(), c.tickCount);
        EXPECT_EQ(texts(rig.host.messages), c.messages);
        EXPECT_EQ(rig.host.shown.currentAddress, c.currentAddress);
        EXPECT_TRUE(rig.host.timerRunning);
        EXPECT_TRUE(rig.link.rxBuffer().empty());
    }
}

TEST(LinkFrames, WriteFramesGo250msApartEachWithTheAddressShownThen) {
    Rig rig;
    rig.runUntil(kCommandAt);
    // The address box changes between the first and the second frame.
    rig.host.afterPause = [&rig] { rig.host.shown.currentAddress = "2"; };

    rig.link.WriteConfig();

    // A reference to the port's own list. Nothing more is sent in this test, so the three entries
    // stay as they are.
    const std::vector<WrittenFrame>& w = rig.port.written;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].at, 100);
    EXPECT_EQ(w[1].at, 350);
    EXPECT_EQ(w[2].at, 600);
    // The pauses stand between the frames; there is none after the third.
    EXPECT_EQ(rig.host.pauses, (std::vector<int>{250, 250}));
    // The first frame leaves before the first pause and still has address 1. The other two read
    // the box again and get the 2.
    EXPECT_EQ(w[0].bytes[0], 0x01);
    EXPECT_EQ(w[0].bytes[48], 0x01);  // B46 repeats the frame's address
    EXPECT_EQ(w[1].bytes[0], 0x02);
    EXPECT_EQ(w[2].bytes[0], 0x02);

    // The acknowledge must come from the address shown when it arrives.
    rig.port.arrive(700, ack(0x02, 0x21));
    // The acknowledge at 700 is taken at 1200, so 2000 is late enough for the completion box and
    // too early for a time-out.
    rig.runUntil(2000);
    EXPECT_EQ(texts(rig.host.messages), (std::vector<std::string>{"DOWNLOAD COMPLETED"}));
}

// The time-out counts ticks, not milliseconds, so the wait depends on where the timer stands. A
// write at 100 sends its last frame at 600 and fails at 3000 on a running timer, 2400 ms later. If
// the write has to start the timer, that happens at 600, and the ticks at 1600, 2600 and 3600 give
// the full 3000 ms.
TEST(LinkTimeout, WriteFailsOnThirdTickReadOnFourth) {
    struct Case {
        const char* name;
        Command command;
        bool timerRunning;  // running from program start, or stopped after a read or failure
        const char* text;
        Millis boxAt;
        // Measured from the last frame and not from the command. For a read both are at 100, hence
        // 3900 on a running timer and 4000 on a fresh one.
        Millis afterLastFrame;
    };
    const Case cases[] = {
        {"write, timer already running", Command::Write, true, "DOWNLOAD FAIL.", 3000, 2400},
        {"write, timer started by the write", Command::Write, false, "DOWNLOAD FAIL.", 3600, 3000},
        {"read, timer already running", Command::Read, true, "UPLOAD FAIL.", 4000, 3900},
        {"read, timer started by the read", Command::Read, false, "UPLOAD FAIL.", 4100, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // Set before the clock moves, so that a stopped timer delivers no tick at all until the
        // command starts it.
        rig.host.timerRunning = c.timerRunning;
        rig.runUntil(kCommandAt);
        run(rig, c.command);
        rig.runUntil(10000);

        ASSERT_EQ(rig.host.messages.size(), 1u);
        const Shown& box = rig.host.messages[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_EQ(box.at, c.boxAt);
        EXPECT_EQ(box.at - rig.lastFrameAt(), c.afterLastFrame);
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        EXPECT_EQ(rig.link.tickCount(), 0);
        // After a failure the timer stands still, which is how a later command comes to start it
        // afresh.
        EXPECT_FALSE(rig.host.timerRunning);
    }
}

// The link pauses 500 ms after the first byte event and then judges everything that has come in as
// one run. Parts at 200 and 400 are both there at 700 and make 117 bytes. Parts at 200 and 900 are
// judged apart, as 60 and 57 bytes, and both are dropped.
TEST(LinkReceive, ReplyCountsOnlyWhenWholeInOneEvent) {
    struct Arrival {
        Millis at;
        Bytes bytes;
    };
    struct Case {
        const char* name;
        Command command;
        // Arrivals during a write wait for the thread. With acknowledges at 150, 400 and 650 the
        // first is noticed when the write returns at 600, and by the end of the pause at 1100 all
        // three are in. Twelve bytes are no acknowledge, so the write fails.
        std::vector<Arrival> arrivals;
        const char* text;
        // A good reply shows its box 500 ms after its first event, for example 700 + 500 = 1200. A
        // dropped one leaves the tick count running, so the box comes at the usual 3000 for a
        // write or 4000 for a read.
        Millis boxAt;
    };
    // Write frames leave at 100, 350 and 600; the read request at 100.
    const Case cases[] = {
        {"write acknowledge", Command::Write, {{700, ack(0x01, 0x21)}}, "DOWNLOAD COMPLETED", 1200},
        {"acknowledge with 0x22", Command::Write, {{700, ack(0x01, 0x22)}}, "DOWNLOAD FAIL.", 3000},
        {"acknowledge from another address",
         Command::Write,
         {{700, ack(0x02, 0x21)}},
         "DOWNLOAD FAIL.",
         3000},
        {"acknowledge of 5 bytes", Command::Write, {{700, filler(5)}}, "DOWNLOAD FAIL.", 3000},
        {"an acknowledge after every frame: 12 bytes at once",
         Command::Write,
         {{150, ack(0x01, 0x21)}, {400, ack(0x01, 0x21)}, {650, ack(0x01, 0x21)}},
         "DOWNLOAD FAIL.",
         3000},
        {"read reply while a write waits",
         Command::Write,
         {{700, readReply(0x01)}},
         "DOWNLOAD FAIL.",
         3000},
        {"read reply", Command::Read, {{200, readReply(0x2A)}}, "UPLOAD COMPLETED", 700},
        {"read reply in two parts within the pause",
         Command::Read,
         {{200, head(readReply(0x2A), 60)}, {400, rest(readReply(0x2A), 60)}},
         "UPLOAD COMPLETED",
         700},
        {"read reply split by a longer gap",
         Command::Read,
         {{200, head(readReply(0x2A), 60)}, {900, rest(readReply(0x2A), 60)}},
         "UPLOAD FAIL.",
         4000},
        {"116 bytes", Command::Read, {{200, filler(116)}}, "UPLOAD FAIL.", 4000},
        {"118 bytes", Command::Read, {{200, filler(118)}}, "UPLOAD FAIL.", 4000},
        {"write acknowledge while a read waits",
         Command::Read,
         {{200, ack(0x01, 0x21)}},
         "UPLOAD FAIL.",
         4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        for (const Arrival& a : c.arrivals) {
            rig.port.arrive(a.at, a.bytes);
        }
        rig.runUntil(kCommandAt);
        run(rig, c.command);
        rig.runUntil(10000);

        // Dropped bytes show no box of their own; the time-out that follows gives the only one.
        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_EQ(rig.host.messages[0].text, c.text);
        EXPECT_EQ(rig.host.messages[0].at, c.boxAt);
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        // Dropped bytes must leave the buffer too, or they would spoil the length of the next
        // reply.
        EXPECT_TRUE(rig.link.rxBuffer().empty());
    }
}

// Both runs would complete a transfer if one were waiting. In the idle state they must neither
// show a box nor reach the window, whose address and point count keep their starting values.
TEST(LinkReceive, BytesWhileIdleAreDropped) {
    Rig rig;
    rig.port.arrive(200, ack(0x01, 0x21));
    rig.port.arrive(1200, readReply(0x2A));
    rig.runUntil(5000);
    EXPECT_TRUE(rig.host.messages.empty());
    EXPECT_EQ(rig.link.state(), LinkState::Idle);
    EXPECT_EQ(rig.host.shown.currentAddress, "1");
    EXPECT_EQ(rig.host.shown.pointCount, 16);
}

TEST(LinkReceive, CompletedWriteKeepsTheTimerCompletedReadAppliesAndStopsIt) {
    Rig rig;
    rig.runUntil(kCommandAt);
    rig.link.WriteConfig();
    // Planned after the call, which has moved the clock to 600, so the arrival at 700 is still
    // ahead.
    rig.port.arrive(700, ack(0x01, 0x21));
    rig.runUntil(1500);
    // The four bytes are kept as received, including the two that the link does not judge.
    EXPECT_EQ(rig.link.ackBytes(), (std::array<std::uint8_t, 4>{0x01, 0x21, 0x12, 0x34}));
    EXPECT_TRUE(rig.host.timerRunning);

    rig.link.ReadConfig();
    rig.port.arrive(1600, readReply(0x2A));
    // The reply is noticed at 1600 and taken at 2100. The tick due at 2000 is held up by that
    // pause and never delivered, because the completed read stops the timer first.
    rig.runUntil(2500);
    ASSERT_EQ(rig.host.messages.size(), 2u);
    EXPECT_EQ(rig.host.messages[1].text, "UPLOAD COMPLETED");
    EXPECT_EQ(rig.host.messages[1].icon, MessageIcon::Information);
    EXPECT_EQ(rig.link.replyAddress(), 0x2A);
    // 0x2A is 42. The window takes over the address that the reply came from, in decimal.
    EXPECT_EQ(rig.host.shown.currentAddress, "42");
    EXPECT_EQ(rig.host.shown.pointCount, 64);
    EXPECT_EQ(rig.host.shown.input(1).inputType, InputType::NC);
    EXPECT_FALSE(rig.host.timerRunning);
    EXPECT_EQ(rig.link.tickCount(), 0);

    // The next write starts the timer afresh and waits exactly three seconds. It goes to the
    // address the panel answered from.
    rig.link.WriteConfig();
    // Three frames of the first write, one read request and three frames of the second write.
    // Index 4 is therefore the first frame of the second write.
    ASSERT_EQ(rig.port.written.size(), 7u);
    EXPECT_EQ(rig.port.written[4].bytes[0], 0x2A);
    rig.runUntil(10000);
    ASSERT_EQ(rig.host.messages.size(), 3u);
    EXPECT_EQ(rig.host.messages[2].text, "DOWNLOAD FAIL.");
    // The write starts at 2500, sends its last frame at 3000 and starts the timer there; the third
    // tick comes at 6000.
    EXPECT_EQ(rig.host.messages[2].at - rig.lastFrameAt(), 3000);
}

TEST(LinkOverlap, ReadWhileAWriteWaitsDropsTheLateAcknowledge) {
    Rig rig;
    bringTo(rig, Start::Download);
    ASSERT_EQ(rig.link.tickCount(), 1);
    rig.link.ReadConfig();
    // Taken at 2200 and dropped, because the link now waits for a read reply. The tick due at 2000
    // is delivered late, at 2200, and still counts as the first, so the fourth comes at 5000.
    rig.port.arrive(1700, ack(0x01, 0x21));
    rig.runUntil(10000);
    // Counted again from the read: ticks at 2000 to 5000.
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_EQ(rig.host.messages[0].text, "UPLOAD FAIL.");
    EXPECT_EQ(rig.host.messages[0].at, 5000);
}

// The acknowledge is compared with the address shown when it arrives, so after a change from 1 to
// 2 the waiting write accepts 2 and no longer 1. A waiting read does not look at the address. The
// first box in each list belongs to the change itself.
TEST(LinkOverlap, ChangeAddressLeavesTheWaitingTransferGoing) {
    struct Case {
        const char* name;
        Start start;
        Bytes reply;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"write, acknowledge from the new address",
         Start::Download,
         ack(0x02, 0x21),
         {"DOWNLOAD COMPLETED", "DOWNLOAD COMPLETED"}},
        {"write, acknowledge from the old address",
         Start::Download,
         ack(0x01, 0x21),
         {"DOWNLOAD COMPLETED", "DOWNLOAD FAIL."}},
        {"read, reply", Start::Upload, readReply(0x02), {"DOWNLOAD COMPLETED", "UPLOAD COMPLETED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.host.shown.newAddress = "2";
        bringTo(rig, c.start);
        rig.link.ChangeAddress();
        // The reply is planned after the change, so it is judged with the new address in the
        // window.
        rig.port.arrive(1600, c.reply);
        rig.runUntil(10000);
        EXPECT_EQ(texts(rig.host.messages), c.messages);
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
    }
}

// Whatever goes wrong with the port, the user gets the same box, with the reason as its second
// text, and then the Setup dialog. State, count and timer stay as they were, so a transfer that
// waited before the failed command goes on waiting.
TEST(LinkFailure, InvalidPortNumberThenSetupWithTheStateLeftAlone) {
    using Script = std::function<void(Rig&)>;
    // The port counts its writes from the start, so the frames already sent are added: 0 fails the
    // next frame, 1 the one after it. The number is captured by value because the returned
    // function outlives this call.
    const auto failWrite = [](int later) {
        return [later](Rig& r) { r.port.failWriteAt = int(r.port.written.size()) + later; };
    };
    // A drain fails after its frame was written, so that frame still counts as sent. Failing the
    // third drain gives three frames, where failing the second write gives one.
    const auto failDrain = [](int later) {
        return [later](Rig& r) { r.port.failDrainAt = int(r.port.written.size()) + later; };
    };
    struct Case {
        const char* name;
        // Faults in the stored number or in opening the port need the idle start. The other two
        // starts have already opened the port, and it is not opened again.
        Start start;
        Command command;
        Script fault;
        std::string reason;
        std::size_t framesSent;
        // The last case expects 2 although the command failed: the new address is taken over once
        // the frame is written, even if it does not drain. If the write itself fails, the old
        // address stays.
        const char* currentAddress;
    };
    const Case cases[] = {
        {"stored port not a number", Start::Idle, Command::Read,
         [](Rig& r) { r.host.storedPort = "abc"; },
         "The stored port number \"abc\" is not a number.", 0, "1"},
        {"stored port out of range", Start::Idle, Command::Write,
         [](Rig& r) { r.host.storedPort = "99999"; },
         "The stored port number \"99999\" is out of range.", 0, "1"},
        {"open fails", Start::Idle, Command::Write,
         [](Rig& r) { r.port.openResult = PortStatus::failure("Permission denied"); },
         "Permission denied", 0, "1"},
        {"open fails for the address change", Start::Idle, Command::Change,
         [](Rig& r) { r.port.openResult = PortStatus::failure("No such file or directory"); },
         "No such file or directory", 0, "1"},
        {"read request not written, write waiting", Start::Download, Command::Read, failWrite(0),
         "Input/output error", 0, "1"},
        {"second write frame not written", Start::Idle, Command::Write, failWrite(1),
         "Input/output error", 1, "1"},
        {"third write frame does not drain", Start::Idle, Command::Write, failDrain(2),
         "Input/output error", 3, "1"},
        {"read request does not drain, read waiting", Start::Upload, Command::Read, failDrain(0),
         "Input/output error", 1, "1"},
        {"current address 256 for a write", Start::Idle, Command::Write,
         [](Rig& r) { r.host.shown.currentAddress = "256"; },
         "The address \"256\" is not between 0 and 255.", 0, "256"},
        {"current address becomes 256 before frame 2", Start::Idle, Command::Write,
         [](Rig& r) { r.host.afterPause = [&r] { r.host.shown.currentAddress = "256"; }; },
         "The address \"256\" is not between 0 and 255.", 1, "256"},
        {"current address 256 for a change", Start::Idle, Command::Change,
         [](Rig& r) { r.host.shown.currentAddress = "256"; },
         "The address \"256\" is not between 0 and 255.", 0, "256"},
        {"address change not written", Start::Upload, Command::Change, failWrite(0),
         "Input/output error", 0, "1"},
        {"address change written, not drained", Start::Idle, Command::Change, failDrain(0),
         "Input/output error", 1, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.host.shown.newAddress = "2";
        bringTo(rig, c.start);
        const LinkState state = rig.link.state();
        const int count = rig.link.tickCount();
        const bool timer = rig.host.timerRunning;
        const std::size_t before = rig.port.written.size();
        // Applied after the starting state is reached, since the fault would otherwise hit the
        // transfer that leads there, and the frame index would be wrong.
        c.fault(rig);

        run(rig, c.command);

        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_EQ(rig.host.messages[0].text, "Invalid Port Number.");
        EXPECT_EQ(rig.host.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(rig.host.messages[0].informative, c.reason);
        // The complete log, in order: the dialog opens after the box is closed, and no completion
        // text slips in between.
        EXPECT_EQ(rig.host.log, (std::vector<std::string>{"box:Invalid Port Number.",
                                                          "closed:Invalid Port Number.", "setup"}));
        EXPECT_EQ(rig.port.written.size() - before, c.framesSent);
        // This also holds for a read that fails while a write waits: the link stays in the write's
        // state and does not go over to the read.
        EXPECT_EQ(rig.link.state(), state);
        EXPECT_EQ(rig.link.tickCount(), count);
        EXPECT_EQ(rig.host.timerRunning, timer);
        EXPECT_EQ(rig.host.shown.currentAddress, c.currentAddress);
    }
}

TEST(LinkFailure, PortOpensFromTheStoredNumberAndStaysOpen) {
    Rig rig;
    rig.host.storedPort = "12";
    rig.port.openResult = PortStatus::failure("No such file or directory");
    rig.link.ReadConfig();
    // Counts attempts, including those that fail.
    EXPECT_EQ(rig.port.opens, 1);

    // Still closed: the next command tries again, and then the port stays open whatever the
    // stored text says afterwards.
    rig.port.openResult = PortStatus::success();
    rig.link.ReadConfig();
    // With the port open the stored text is not read again; otherwise this value would bring up
    // the port box in the next two commands.
    rig.host.storedPort = "abc";
    rig.link.ChangeAddress();
    rig.link.ReadConfig();
    // One failed attempt and one that succeeded. The two commands after that added none.
    EXPECT_EQ(rig.port.opens, 2);
    EXPECT_EQ(rig.port.numbersSet, (std::vector<std::int16_t>{12, 12}));
    EXPECT_EQ(rig.port.portNumber(), 12);
    EXPECT_EQ(texts(rig.host.messages),
              (std::vector<std::string>{"Invalid Port Number.", "DOWNLOAD COMPLETED"}));
}

// The configuration is checked before anything else. A write during a waiting read is normally
// turned away without a box, yet here the box appears, so the check comes before the busy test and
// also before the port is opened.
TEST(LinkRefusal, UnpackableConfigurationSendsNothing) {
    struct Case {
        const char* name;
        Start start;
        // Made after the starting state is reached, because the write that leads to Download needs
        // a complete configuration. A -1 stands for nothing selected.
        std::function<void(PanelConfig&)> edit;
        std::string informative;
    };
    const Case cases[] = {
        {"no delay for input 5", Start::Idle, [](PanelConfig& c) { c.input(5).delay = -1; },
         "INPUT 5 has no input delay selected."},
        {"auto acknowledge time, also while a read waits", Start::Upload,
         [](PanelConfig& c) {
             c.autoAckEnabled = true;
             c.autoAckTime = -1;
         },
         "Auto acknowledge is on with no time selected."},
        {"ringback time", Start::Download,
         [](PanelConfig& c) {
             c.ringbackEnabled = true;
             c.ringbackTime = -1;
         },
         "Ringback is on with no time selected."},
        {"both times: one message", Start::Idle,
         [](PanelConfig& c) {
             c.autoAckEnabled = true;
             c.autoAckTime = -1;
             c.ringbackEnabled = true;
             c.ringbackTime = -1;
         },
         "Auto acknowledge is on with no time selected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        bringTo(rig, c.start);
        const LinkState state = rig.link.state();
        const std::size_t before = rig.port.written.size();
        const int opens = rig.port.opens;
        c.edit(rig.host.shown);

        rig.link.WriteConfig();

        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_EQ(rig.host.messages[0].text, "Please Select Time Delay");
        EXPECT_EQ(rig.host.messages[0].icon, MessageIcon::None);
        EXPECT_EQ(rig.host.messages[0].informative, c.informative);
        EXPECT_EQ(rig.port.written.size(), before);
        EXPECT_EQ(rig.port.opens, opens);
        EXPECT_EQ(rig.link.state(), state);
        // The log ends with the closed box: unlike a port failure, a refusal does not lead to the
        // Setup dialog.
        EXPECT_EQ(rig.host.log.back(), "closed:Please Select Time Delay");
    }
}

TEST(LinkRefusal, ChangeWithANewAddressNoReplyCanMatchSendsNothing) {
    // The new address becomes the one every later acknowledge must come from: only the plain
    // digits of a number from 0 to 255 go out, and the port is not even opened for another text.
    struct Case {
        const char* name;
        Start start;
        std::string newAddress;
        // Also decides which half of the checks below applies.
        std::string informative;  // empty: accepted, the frame below is sent
        Bytes frame;
    };
    // Forty digits fit no built-in integer type, so the text has to be turned down without
    // overflowing. The parentheses matter: braces would make a string of the two characters with
    // the codes 40 and '7'.
    const std::string tooLong(40, '7');
    const Case cases[] = {
        {"empty", Start::Idle, "", "The new address box is empty; nothing was sent.", {}},
        {"letters, read waiting",
         Start::Upload,
         "abc",
         "The new address box holds \"abc\"; nothing was sent.",
         {}},
        {"300, write waiting",
         Start::Download,
         "300",
         "The new address box holds \"300\"; nothing was sent.",
         {}},
        {"minus one", Start::Idle, "-1", "The new address box holds \"-1\"; nothing was sent.", {}},
        {"a fraction",
         Start::Idle,
         "12.5",
         "The new address box holds \"12.5\"; nothing was sent.",
         {}},
        {"a number after text",
         Start::Idle,
         "x7",
         "The new address box holds \"x7\"; nothing was sent.",
         {}},
        {"forty digits",
         Start::Idle,
         tooLong,
         "The new address box holds \"7777777777777777777777777777777777777777\"; nothing was "
         "sent.",
         {}},
        {"zero", Start::Idle, "0", "", {0x01, 0x05, 0x00, 0x64, 0x00, 0x00, 0x8C, 0x15}},
        {"twelve, read waiting",
         Start::Upload,
         "12",
         "",
         {0x01, 0x05, 0x00, 0x64, 0x00, 0x0C, 0x8C, 0x10}},
        // Texts whose value is a bus address but which the new-address box would not take.
        {"a blank before",
         Start::Idle,
         " 7",
         "The new address box holds \" 7\"; nothing was sent.",
         {}},
        {"blanks around",
         Start::Idle,
         " 12 ",
         "The new address box holds \" 12 \"; nothing was sent.",
         {}},
        {"12.0", Start::Idle, "12.0", "The new address box holds \"12.0\"; nothing was sent.", {}},
        {"an exponent",
         Start::Idle,
         "1e2",
         "The new address box holds \"1e2\"; nothing was sent.",
         {}},
        {"a leading zero",
         Start::Idle,
         "07",
         "The new address box holds \"07\"; nothing was sent.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        bringTo(rig, c.start);
        const LinkState state = rig.link.state();
        const int count = rig.link.tickCount();
        const std::size_t before = rig.port.written.size();
        const int opens = rig.port.opens;
        // Set after the starting state, which sends reads and writes and has no use for the new
        // address.
        rig.host.shown.newAddress = c.newAddress;

        rig.link.ChangeAddress();

        // Whether sent or not, the waiting transfer goes on as it was.
        EXPECT_EQ(rig.link.state(), state);
        EXPECT_EQ(rig.link.tickCount(), count);
        EXPECT_TRUE(rig.host.timerRunning);
        ASSERT_EQ(rig.host.messages.size(), 1u);
        if (c.informative.empty()) {
            EXPECT_EQ(rig.host.messages[0].text, "DOWNLOAD COMPLETED");
            // An ASSERT, so that back() below refers to the frame of this change.
            ASSERT_EQ(rig.port.written.size(), before + 1);
            EXPECT_EQ(rig.port.written.back().bytes, c.frame);
            // The window's current address takes the text as typed, which works because accepted
            // texts are plain digits.
            EXPECT_EQ(rig.host.shown.currentAddress, c.newAddress);
        } else {
            EXPECT_EQ(rig.host.messages[0].text,
                      "The new address must be a whole number from 0 to 255.");
            EXPECT_EQ(rig.host.messages[0].icon, MessageIcon::Error);
            EXPECT_EQ(rig.host.messages[0].informative, c.informative);
            EXPECT_EQ(rig.port.written.size(), before);
            // From the idle start this shows that the text is judged before the port is opened.
            EXPECT_EQ(rig.port.opens, opens);
            EXPECT_EQ(rig.host.shown.currentAddress, "1");
            EXPECT_EQ(rig.host.log.back(),
                      "closed:The new address must be a whole number from 0 to 255.")
                << "no Setup dialog";
        }
    }
}

// While a box is open the window still delivers ticks and receive events to the link.
TEST(LinkWhileBoxOpen, ReplyDuringTheFailureBoxCompletesTheTransfer) {
    // The link keeps its waiting state until the failure box is closed. A reply that comes
    // meanwhile is therefore still accepted, and its completion box opens over the failure box.
    struct Case {
        const char* name;
        Command command;
        Bytes reply;
        const char* fail;
        const char* done;
        LinkState waiting;
    };
    const Case cases[] = {
        {"write", Command::Write, ack(0x01, 0x21), "DOWNLOAD FAIL.", "DOWNLOAD COMPLETED",
         LinkState::Download},
        {"read", Command::Read, readReply(0x2A), "UPLOAD FAIL.", "UPLOAD COMPLETED",
         LinkState::Upload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        std::vector<LinkState> seen;
        rig.host.whileOpen = [&](const Shown& box) {
            seen.push_back(rig.link.state());
            // Without this test the completion box would plan another reply and run the loop once
            // more from inside.
            if (box.text == c.fail) {
                rig.port.arrive(rig.clock.now + 200, c.reply);
                // For the write the box opens at 3000. The reply arrives at 3200 and is taken at
                // 3700, within the 2000 ms that the box stays open.
                rig.runFor(2000);
            }
        };
        rig.runUntil(kCommandAt);
        run(rig, c.command);
        rig.runUntil(10000);

        ASSERT_EQ(rig.host.messages.size(), 2u);
        EXPECT_EQ(rig.host.messages[0].text, c.fail);
        EXPECT_EQ(rig.host.messages[1].text, c.done);
        EXPECT_EQ(rig.host.messages[1].depth, 2);
        // The failure box sees the link still waiting, the completion box sees it idle already.
        EXPECT_EQ(seen, (std::vector<LinkState>{c.waiting, LinkState::Idle}));
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        EXPECT_EQ(rig.link.tickCount(), 0);
        // A completed write alone would keep the timer running. Here the failure that began first
        // stops it once its box is closed.
        EXPECT_FALSE(rig.host.timerRunning);
    }
}

TEST(LinkWhileBoxOpen, TicksDuringTheFailureBoxCountOnWithoutASecondBox) {
    struct Case {
        const char* name;
        Command command;
        Millis open;
        // The write fails on tick 3 at 3000; open for 2500 ms, the box sees the ticks at 4000 and
        // 5000, which makes 5. The read fails on tick 4 at 4000 and sees two more, which makes 6.
        // In 40,000,000 ms there are 40,000 ticks, more than the 32767 at which the count stops.
        int countWhileOpen;
    };
    const Case cases[] = {
        {"write, two more ticks", Command::Write, 2500, 5},
        {"read, two more ticks", Command::Read, 2500, 6},
        {"write, left open for half a day: the count stops at its top", Command::Write, 40'000'000,
         32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // No real count is negative, so a box that never opened shows up in the comparison below.
        int countWhileOpen = -1;
        rig.host.whileOpen = [&](const Shown& box) {
            if (box.depth > 1) {
                return;  // a second box closes at once, and fails the count below
            }
            rig.runFor(c.open);
            countWhileOpen = rig.link.tickCount();
            // Ticks go on counting because the transfer has not ended yet; the return to idle
            // follows when the box is closed.
            EXPECT_NE(rig.link.state(), LinkState::Idle);
        };
        rig.runUntil(kCommandAt);
        run(rig, c.command);
        // The failure falls at 3000 or 4000, before this limit. The open box moves the clock past
        // 5000 from inside, and the rig does not turn it back.
        rig.runUntil(5000);

        EXPECT_EQ(rig.host.messages.size(), 1u);
        EXPECT_EQ(countWhileOpen, c.countWhileOpen);
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        EXPECT_EQ(rig.link.tickCount(), 0);
        EXPECT_FALSE(rig.host.timerRunning);
    }
}

// The link is idle again, with its buffer emptied, before it shows a completion box. That order
// lets everything arriving under the box be dropped like any bytes in the idle state.
TEST(LinkWhileBoxOpen, TicksAndBytesDuringACompletionBoxChangeNothing) {
    Rig rig;
    bool emptyWhenShown = false;
    rig.host.whileOpen = [&](const Shown&) {
        // Taken at the moment of showing, since afterwards the second acknowledge passes through
        // the buffer.
        emptyWhenShown = rig.link.rxBuffer().empty();
        // A second acknowledge and five ticks while the user looks at the box.
        rig.port.arrive(rig.clock.now + 100, ack(0x01, 0x21));
        // The box opens at 1200, so this runs to 6200 and delivers the ticks from 2000 to 6000.
        // With a write still waiting, the third would bring up a failure box.
        rig.runFor(5000);
    };
    rig.runUntil(kCommandAt);
    rig.link.WriteConfig();
    rig.port.arrive(700, ack(0x01, 0x21));
    rig.runUntil(10000);

    EXPECT_EQ(texts(rig.host.messages), (std::vector<std::string>{"DOWNLOAD COMPLETED"}));
    EXPECT_TRUE(emptyWhenShown);
    EXPECT_EQ(rig.link.state(), LinkState::Idle);
    EXPECT_EQ(rig.link.tickCount(), 0);
    // A completed write leaves the timer going, and the ticks under the box do not stop it.
    EXPECT_TRUE(rig.host.timerRunning);
}

}  // namespace
}  // namespace ornak::test
