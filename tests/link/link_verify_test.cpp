// Verified writes and reads without applying, on the virtual clock: the read-back that follows
// an accepted acknowledge is a read like any other (same request, reply, time-out and overlaps),
// whose reply is judged instead of applied; a comparison's outcome carries its reply.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/link.h"
#include "link_rig.h"

namespace ornak::test {
namespace {

// The write frames leave at 100, 350 and 600; the acknowledge arrives at 700 and is taken at
// 1200, when the read-back request goes out. The tick due at 1000 is delivered at 1200, so the
// read-back's fourth tick is at 4000.
constexpr Millis kAckAt = 700;
// The outcome of a read-back request that cannot be written is also expected at this moment,
// because no reply has to be waited for.
constexpr Millis kReadBackSentAt = 1200;
constexpr Millis kReplyAt = 1300;
// A reply is taken 500 ms after it arrives, just as the acknowledge is (700 to 1200), so 1300
// becomes 1800. That is well before the fourth tick at 4000, which keeps an answered read-back
// apart from one that timed out.
constexpr Millis kReplyTakenAt = 1800;

const Bytes kAck{0x01, 0x21, 0xC0, 0x38};
const Bytes kReadRequestFrame{0xAA, 0x20, 0x7E, 0xC8};

// Read data with every byte telling its position (R1 = 0x01 ... R113 = 0x71): whatever the
// link hands over can be checked byte by byte. Point count 64 in R44.
ReadData numberedData() {
    // Index k holds R(k+1), so data[0] is R1 and data[43] is R44. R44 would be 0x2C by position.
    // It is overwritten with 64, which differs from the window's 16, so applying this data by
    // mistake shows up in the point count.
    ReadData data{};
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<std::uint8_t>(k + 1);
    }
    data[43] = 64;
    return data;
}

// A 117-byte read reply from address carrying data; bytes 2, 3 and 117 as the panel sends them.
Bytes replyOf(std::uint8_t address, const ReadData& data) {
    // 117 bytes are 3 leading bytes, 113 data bytes (0x71) and one last byte. The copy fills
    // indexes 3 to 115, so the 0x5A fill survives at index 116 as byte 117.
    Bytes reply(117, 0x5A);
    reply[0] = address;
    reply[1] = 0x20;
    reply[2] = 0x71;
    std::copy(data.begin(), data.end(), reply.begin() + 3);
    return reply;
}

// The window as it started, whatever the panel answered.
void expectWindowUnchanged(const Rig& rig) {
    // The replies used with this check carry point count 64, so a 16 here proves that the reply
    // was not applied to the window.
    EXPECT_EQ(rig.host.shown.currentAddress, "1");
    EXPECT_EQ(rig.host.shown.pointCount, 16);
}

// What a judge was given.
struct Judged {
    // Counted separately from the copies, because zeroed blocks alone could not tell a judge that
    // was never called from one that was given zeros.
    int calls = 0;
    ConfigBlock written{};
    ReadData panel{};
};

// Builds the function the host calls to compare the written block with the read data. The answer
// is copied into the closure, but judged is held by reference, so it must stay alive for as long
// as the link may call the judge.
std::function<std::vector<Difference>(const ConfigBlock&, const ReadData&)> judgeAnswering(
    Judged& judged, std::vector<Difference> answer) {
    return [&judged, answer](const ConfigBlock& written, const ReadData& panel) {
        ++judged.calls;
        judged.written = written;
        judged.panel = panel;
        return answer;
    };
}

// "INPUT i Contact: written NO, panel NC" for i from 1 to count.
std::vector<Difference> numberedDifferences(int count) {
    std::vector<Difference> differences;
    for (int i = 1; i <= count; ++i) {
        differences.push_back({i, Setting::Contact, "NO", "NC"});
    }
    return differences;
}

// Runs one verified write per row and checks the single box that ends it, along with what was sent
// and when. An empty judgement means the panel matches, and a non-empty one turns the accepted
// write into a failure. The replies come from address 0x2A although the write went to address 1,
// so the read-back is accepted whatever address answers.
TEST(LinkVerifiedWrite, OutcomeOfTheReadBack) {
    // A difference for input 0 is worded without an input number, as the point count belongs to no
    // single input. Entries are joined by a line break, with none after the last.
    const std::string kTwo =
        "Point count: written 16, panel 64\nINPUT 3 Contact: written NO, panel NC";
    std::string kCut;
    // Each of the 30 listed settings ends in a line break, so the closing sentence gets a line of
    // its own. With 32 differences given, 32 - 30 leaves the 2 it mentions.
    for (int i = 1; i <= 30; ++i) {
        kCut += "INPUT " + std::to_string(i) + " Contact: written NO, panel NC\n";
    }
    kCut += "... and 2 more settings differ.";
    struct Case {
        const char* name;
        std::vector<Difference> judgement;  // what the judge answers
        Bytes reply;                        // the panel's answer to the read-back, if any
        // Prepares a failure on the rig before the command starts; null means that nothing goes
        // wrong.
        std::function<void(Rig&)> fault;
        const char* text;
        MessageIcon icon;
        std::string informative;
        Millis boxAt;
        // Three write frames plus the read-back request make 4. The count stays at 3 when that
        // request cannot be written.
        std::size_t frames;
        bool timerRunning;
    };
    // The last two failure causes differ in timing. A reply of 116 bytes is one short of 117, so
    // the link goes on waiting and reports at 4000, exactly as for silence. A failed send is
    // reported at once, at 1200. Its failWriteAt of 3 counts from zero: writes 0 to 2 are the
    // three frames and write 3 is the request.
    const Case cases[] = {
        {"the panel holds what was written",
         {},
         replyOf(0x2A, numberedData()),
         nullptr,
         "DOWNLOAD COMPLETED",
         MessageIcon::Information,
         "Read back and verified. Fingerprint 2F4D.",
         kReplyTakenAt,
         4,
         false},
        {"the panel holds something else",
         {{0, Setting::PointCount, "16", "64"}, {3, Setting::Contact, "NO", "NC"}},
         replyOf(0x2A, numberedData()),
         nullptr,
         "VERIFY FAIL.",
         MessageIcon::Error,
         kTwo,
         kReplyTakenAt,
         4,
         false},
        {"a long list is cut after 30 settings", numberedDifferences(32),
         replyOf(0x2A, numberedData()), nullptr, "VERIFY FAIL.", MessageIcon::Error, kCut,
         kReplyTakenAt, 4, false},
        {"no answer to the read-back",
         {},
         {},
         nullptr,
         "VERIFY FAIL.",
         MessageIcon::Error,
         "The panel acknowledged the write but did not answer the read-back.",
         4000,
         4,
         false},
        {"a read-back of 116 bytes is no answer",
         {},
         Bytes(116, 0x55),
         nullptr,
         "VERIFY FAIL.",
         MessageIcon::Error,
         "The panel acknowledged the write but did not answer the read-back.",
         4000,
         4,
         false},
        {"the read-back request cannot be written",
         {},
         {},
         [](Rig& r) { r.port.failWriteAt = 3; },
         "Invalid Port Number.",
         MessageIcon::None,
         "The panel acknowledged the write; the read-back could not be sent: Input/output error",
         kReadBackSentAt,
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Judged judged;
        rig.host.judge = judgeAnswering(judged, c.judgement);
        // Calling an empty std::function throws, so rows without a fault have to skip this.
        if (c.fault) {
            c.fault(rig);
        }
        rig.port.arrive(kAckAt, kAck);
        if (!c.reply.empty()) {
            rig.port.arrive(kReplyAt, c.reply);
        }
        rig.runUntil(kCommandAt);
        rig.link.WriteConfig(WriteCheck::ReadBack);
        // Far beyond the time-out at 4000, so a late second box would be caught by the message
        // count below.
        rig.runUntil(10000);

        // A fatal check, because the next line indexes the list. If it fails it leaves the whole
        // test, so the remaining rows are not run.
        ASSERT_EQ(rig.host.messages.size(), 1u);
        const Shown& box = rig.host.messages[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.informative, c.informative);
        EXPECT_EQ(box.at, c.boxAt);
        ASSERT_EQ(rig.port.written.size(), c.frames);
        if (c.frames == 4) {
            EXPECT_EQ(rig.port.written[3].bytes, kReadRequestFrame);
            EXPECT_EQ(rig.port.written[3].at, kReadBackSentAt);
        }
        // The link has to end idle with its ticks reset after failures too, otherwise the next
        // command would meet a transfer that is already over.
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        EXPECT_EQ(rig.link.tickCount(), 0);
        EXPECT_EQ(rig.host.timerRunning, c.timerRunning);
        expectWindowUnchanged(rig);
    }
}

// Moves the address from 7 to 9 in the middle of the write to separate two things: the block
// handed to the judge keeps the 7 that frame 1 carried, while the acknowledge is matched against
// the address shown later. The acknowledge ends in 00 00 and is still accepted, so its last two
// bytes do not decide acceptance.
TEST(LinkVerifiedWrite, TheJudgeGetsTheBlockAsFrameOneCarriedItAndTheReadData) {
    Rig rig;
    Judged judged;
    rig.host.judge = judgeAnswering(judged, {});
    rig.host.shown.currentAddress = "7";
    rig.host.shown.input(9).inputType = InputType::NC;
    // The address box changes after the first frame; the acknowledge must come from address 9.
    rig.host.afterPause = [&rig] { rig.host.shown.currentAddress = "9"; };
    rig.port.arrive(kAckAt, {0x09, 0x21, 0x00, 0x00});
    rig.port.arrive(kReplyAt, replyOf(0x09, numberedData()));
    rig.runUntil(kCommandAt);
    rig.link.WriteConfig(WriteCheck::ReadBack);
    rig.runUntil(10000);

    ASSERT_EQ(judged.calls, 1);
    EXPECT_EQ(judged.written[0], 0xFF);    // B1
    // Index i holds B(i+1). Input 9 falls in the second byte, at (9 - 1) / 8 = 1, as its lowest
    // bit, and clearing that bit turns 0xFF into 0xFE.
    EXPECT_EQ(judged.written[1], 0xFE);    // B2: input 9 "NC"
    EXPECT_EQ(judged.written[40], 0xF0);   // B41: auto acknowledge off
    EXPECT_EQ(judged.written[45], 0x07);   // B46: the address frame 1 went to
    EXPECT_EQ(judged.written[111], 0x01);  // B112
    EXPECT_EQ(judged.panel, numberedData());
    EXPECT_EQ(texts(rig.host.messages), (std::vector<std::string>{"DOWNLOAD COMPLETED"}));
    EXPECT_EQ(rig.host.shown.currentAddress, "9");
}

// The read-back needs both the ReadBack check and an accepted acknowledge. Each row lacks one of
// them, so three frames go out, no request follows and the judge stays uncalled.
TEST(LinkVerifiedWrite, APlainWriteIsNotReadBackAndAVerifiedOneIsOnlyWhenAcknowledged) {
    struct Case {
        const char* name;
        WriteCheck check;
        Bytes ack;
        std::vector<std::string> messages;
        std::size_t frames;
    };
    const Case cases[] = {
        {"plain write", WriteCheck::None, kAck, {"DOWNLOAD COMPLETED"}, 3},
        {"verified write, acknowledge from another address",
         WriteCheck::ReadBack,
         {0x02, 0x21, 0x00, 0x00},
         {"DOWNLOAD FAIL."},
         3},
        {"verified write, no acknowledge", WriteCheck::ReadBack, {}, {"DOWNLOAD FAIL."}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Judged judged;
        rig.host.judge = judgeAnswering(judged, {});
        if (!c.ack.empty()) {
            rig.port.arrive(kAckAt, c.ack);
        }
        rig.runUntil(kCommandAt);
        rig.link.WriteConfig(c.check);
        rig.runUntil(10000);
        EXPECT_EQ(texts(rig.host.messages), c.messages);
        EXPECT_EQ(rig.port.written.size(), c.frames);
        EXPECT_EQ(judged.calls, 0);
    }
}

// Each command while the read-back waits meets a waiting read.
TEST(LinkVerifiedWrite, OtherCommandsWhileTheReadBackWaits) {
    // The first byte is the address the panel has now, 1, and the sixth is the new address, 2,
    // taken from the window's newAddress set below.
    const Bytes kChangeTo2{0x01, 0x05, 0x00, 0x64, 0x00, 0x02, 0x0D, 0xD4};
    struct Case {
        const char* name;
        std::function<void(Link&)> command;
        std::vector<Bytes> frames;     // what the command sends
        ReadPurpose waitingFor;        // what the waiting read is for afterwards
        std::vector<std::string> log;  // boxes and host calls from the command on
        int judged;
        int pointCount;  // the window's afterwards
    };
    // The two reads send a new request and change what the reply is for, so the judge is dropped.
    // The writes and the address change leave the purpose alone. In the address change row the
    // first box comes before the judge is called, so it is not the outcome of the verification;
    // the second one is.
    const Case cases[] = {
        {"read replaces it: the reply is applied, nothing is judged",
         [](Link& l) { l.ReadConfig(); },
         {kReadRequestFrame},
         ReadPurpose::Apply,
         {"box:UPLOAD COMPLETED", "closed:UPLOAD COMPLETED"},
         0,
         64},
        {"a comparison replaces it: the reply is handed over",
         [](Link& l) { l.CompareWithPanel(); },
         {kReadRequestFrame},
         ReadPurpose::Compare,
         {"panelRead"},
         0,
         16},
        {"a write sends nothing and the read-back goes on",
         [](Link& l) { l.WriteConfig(); },
         {},
         ReadPurpose::VerifyWrite,
         {"judged", "box:DOWNLOAD COMPLETED", "closed:DOWNLOAD COMPLETED"},
         1,
         16},
        {"a verified write sends nothing either",
         [](Link& l) { l.WriteConfig(WriteCheck::ReadBack); },
         {},
         ReadPurpose::VerifyWrite,
         {"judged", "box:DOWNLOAD COMPLETED", "closed:DOWNLOAD COMPLETED"},
         1,
         16},
        {"an address change goes out at once and the read-back goes on",
         [](Link& l) { l.ChangeAddress(); },
         {kChangeTo2},
         ReadPurpose::VerifyWrite,
         {"box:DOWNLOAD COMPLETED", "closed:DOWNLOAD COMPLETED", "judged", "box:DOWNLOAD COMPLETED",
          "closed:DOWNLOAD COMPLETED"},
         1,
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Judged judged;
        rig.host.judge = judgeAnswering(judged, {});
        rig.host.shown.newAddress = "2";
        rig.port.arrive(kAckAt, kAck);
        rig.runUntil(kCommandAt);
        rig.link.WriteConfig(WriteCheck::ReadBack);
        // 1500 lies between the request at 1200 and the reply at 1600, so the command surely meets
        // a waiting read. The one tick counted by then is the one delivered at 1200.
        rig.runUntil(1500);
        ASSERT_EQ(rig.link.state(), LinkState::Upload);
        ASSERT_EQ(rig.link.readPurpose(), ReadPurpose::VerifyWrite);
        ASSERT_EQ(rig.link.tickCount(), 1);
        // The accepted acknowledge alone must not announce success; the box waits for the judge.
        ASSERT_TRUE(rig.host.log.empty());
        // The three write frames and the read-back request are already recorded, so what the
        // command itself sends starts at this index.
        const std::size_t before = rig.port.written.size();

        c.command(rig.link);

        std::vector<Bytes> sent;
        for (std::size_t i = before; i < rig.port.written.size(); ++i) {
            sent.push_back(rig.port.written[i].bytes);
        }
        EXPECT_EQ(sent, c.frames);
        EXPECT_EQ(rig.link.state(), LinkState::Upload);
        EXPECT_EQ(rig.link.readPurpose(), c.waitingFor);

        rig.port.arrive(1600, replyOf(0x01, numberedData()));
        rig.runUntil(10000);
        // Compares the order as well as the content, which is what shows the judge being called
        // before the box opens.
        EXPECT_EQ(rig.host.log, c.log);
        EXPECT_EQ(judged.calls, c.judged);
        EXPECT_EQ(rig.host.shown.pointCount, c.pointCount);
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
    }
}

TEST(LinkCompare, TheReplyIsHandedOverAndTheWindowLeftAlone) {
    struct Case {
        const char* name;
        Bytes reply;
        std::vector<std::string> log;
        std::size_t handedOver;
    };
    const Case cases[] = {
        {"answered", replyOf(0x2A, numberedData()), {"panelRead"}, 1},
        {"not answered: the read's time-out", {}, {"box:UPLOAD FAIL.", "closed:UPLOAD FAIL."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // With the timer stopped beforehand, ticks count from the request itself: 1100, 2100, 3100
        // and 4100. A read-back joins a timer that is already running, which is why its time-out
        // comes at 4000 instead.
        rig.host.timerRunning = false;
        if (!c.reply.empty()) {
            rig.port.arrive(200, c.reply);
        }
        rig.runUntil(kCommandAt);
        rig.link.CompareWithPanel();
        ASSERT_EQ(rig.port.written.size(), 1u);
        EXPECT_EQ(rig.port.written[0].bytes, kReadRequestFrame);
        rig.runUntil(10000);

        EXPECT_EQ(rig.host.log, c.log);
        ASSERT_EQ(rig.host.panelReads.size(), c.handedOver);
        if (c.handedOver == 1) {
            // The address is the one that answered, 0x2A (42), not the 1 shown in the window.
            EXPECT_EQ(rig.host.panelReads[0].address, 0x2A);
            EXPECT_EQ(rig.host.panelReads[0].data, numberedData());
        } else {
            EXPECT_EQ(rig.host.messages[0].at, 4100);  // four ticks after the request
        }
        EXPECT_EQ(rig.link.state(), LinkState::Idle);
        EXPECT_FALSE(rig.host.timerRunning);
        expectWindowUnchanged(rig);
    }
}

}  // namespace
}  // namespace ornak::test
