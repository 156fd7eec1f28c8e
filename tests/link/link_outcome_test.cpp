// Every command ends with one outcome handed to the host, on the virtual clock: what happened,
// the address used, the fingerprint of what was written, the panel's reply, the bytes that made
// no reply and the durations from the command. Its words are checked by the other link tests.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link/link.h"
#include "link_rig.h"

namespace ornak::test {
namespace {

// Four bytes from address 1 with function 0x21, the function byte of the first write frame. One
// such acknowledge answers the whole write of three frames.
const Bytes kAckFromOne{0x01, 0x21, 0xC0, 0x38};

// A read reply of the full 117 bytes. Three bytes stand before the data, so index 3 + 43 ends up
// as data[43], where the comparison test finds the 24 again.
Bytes outcomeReplyFrom(std::uint8_t address) {
    Bytes reply(117, 0x00);
    reply[0] = address;
    reply[1] = 0x20;
    reply[2] = 0x71;
    reply[3 + 43] = 24;  // R44: 24 points
    return reply;
}

struct OutcomeExpected {
    LinkCommand command;
    OutcomeKind kind;
    // The current address as text. It stays empty for a command refused before any frame was
    // built.
    std::string address;
    // From the command to its last frame, or -1 when the frames did not all go out. A write gives
    // 500: its third frame leaves at 600 and the command came at 100. A write that fails on its
    // second frame gives -1 although the first one left.
    std::int64_t sentAfterMs;
    // From the command to its end. Bytes that arrive at 400 are taken after a pause of 500 ms, at
    // 900, so the answered read gives 900 - 100 = 800.
    std::int64_t endedAfterMs;
    std::string fingerprint;
    // Bytes that came in but were no reply. They do not end the command: the read that gets 116
    // bytes still waits for its fourth tick at 4000, which gives 3900.
    std::size_t droppedBytes;
};

TEST(LinkOutcome, EveryCommandEndsWithOneOutcome) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> script;  // before the command at kCommandAt
        std::function<void(Link&)> command;
        OutcomeExpected expected;
    };
    const auto read = [](Link& l) { l.ReadConfig(); };
    const auto write = [](Link& l) { l.WriteConfig(); };
    const Case cases[] = {
        {"a read answered at 400, taken 500 ms later",
         [](Rig& r) { r.port.arrive(400, outcomeReplyFrom(7)); },
         read,
         {LinkCommand::Read, OutcomeKind::Completed, "1", 0, 800, "", 0}},
        {"a read with no answer fails on its fourth tick",
         nullptr,
         read,
         {LinkCommand::Read, OutcomeKind::NoReply, "1", 0, 3900, "", 0}},
        {"a read answered with 116 bytes: not recognised",
         [](Rig& r) { r.port.arrive(400, Bytes(116, 0x55)); },
         read,
         {LinkCommand::Read, OutcomeKind::NotRecognised, "1", 0, 3900, "", 116}},
        {"a write acknowledged at 700: its frames were out after the two pauses",
         [](Rig& r) { r.port.arrive(700, kAckFromOne); },
         write,
         {LinkCommand::Write, OutcomeKind::Completed, "1", 500, 1100, "2F4D", 0}},
        {"a write answered by 12 bytes, one acknowledge per frame",
         [](Rig& r) {
             r.port.arrive(700, Bytes{0x01, 0x21, 0xC0, 0x38, 0x01, 0x21, 0xC0, 0x38, 0x01, 0x21,
                                      0xC0, 0x38});
         },
         write,
         {LinkCommand::Write, OutcomeKind::NotRecognised, "1", 500, 2900, "2F4D", 12}},
        {"a write that the port fails on its second frame",
         [](Rig& r) { r.port.failWriteAt = 1; },
         write,
         {LinkCommand::Write, OutcomeKind::PortFailed, "1", -1, 250, "", 0}},
        {"a write of a configuration with an input without delay is refused",
         [](Rig& r) { r.host.shown.input(5).delay = -1; },
         write,
         {LinkCommand::Write, OutcomeKind::Refused, "", -1, 0, "", 0}},
        {"a stored port text that is no number is refused before the port is opened",
         [](Rig& r) { r.host.storedPort = "Com3"; },
         read,
         {LinkCommand::Read, OutcomeKind::Refused, "", -1, 0, "", 0}},
        {"an address change goes from the current address",
         [](Rig& r) { r.host.shown.newAddress = "9"; },
         [](Link& l) { l.ChangeAddress(); },
         {LinkCommand::ChangeAddress, OutcomeKind::Completed, "1", 0, 0, "", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        // A case without a script lets nothing arrive. The test is needed because calling an empty
        // std::function throws.
        if (c.script) {
            c.script(rig);
        }
        // The arrivals at 400 and 700 are already planned here and stay pending until the clock
        // reaches them after the command.
        rig.runUntil(kCommandAt);
        c.command(rig.link);
        // The latest time-out in the table falls at 4000, so running on to 10000 would also bring
        // out a second, unwanted outcome.
        rig.runUntil(10000);

        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        const LinkOutcome& o = rig.host.outcomes[0];
        const OutcomeExpected& e = c.expected;
        EXPECT_EQ(o.command, e.command);
        EXPECT_EQ(o.kind, e.kind);
        EXPECT_EQ(o.address, e.address);
        EXPECT_EQ(o.sentAfterMs, e.sentAfterMs);
        EXPECT_EQ(o.endedAfterMs, e.endedAfterMs);
        EXPECT_EQ(o.fingerprint, e.fingerprint);
        EXPECT_EQ(o.droppedBytes, e.droppedBytes);
    }
}

TEST(LinkOutcome, CarriesWhatTheCommandFound) {
    {
        SCOPED_TRACE("a comparison carries the panel's reply and shows no box");
        Rig rig;
        // The reply comes from address 7 while the request was made with another address shown;
        // the comparison takes it and passes the 7 on.
        rig.port.arrive(400, outcomeReplyFrom(7));
        rig.runUntil(kCommandAt);
        rig.link.CompareWithPanel();
        rig.runUntil(10000);
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        ASSERT_TRUE(rig.host.outcomes[0].reply.has_value());
        EXPECT_EQ(rig.host.outcomes[0].reply->replyAddress, 7);
        EXPECT_EQ(rig.host.outcomes[0].reply->data[43], 24);
        EXPECT_TRUE(rig.host.messages.empty());
    }
    {
        SCOPED_TRACE("a refusal says which input lacks its delay");
        Rig rig;
        rig.host.shown.input(40).delay = -1;
        // No event loop runs after this call, so the refusal has to be reported before WriteConfig
        // returns.
        rig.link.WriteConfig();
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        EXPECT_EQ(rig.host.outcomes[0].refusal, Refusal::NotPackable);
        EXPECT_EQ(rig.host.outcomes[0].pack.input, 40);
        EXPECT_TRUE(rig.port.written.empty());
    }
    {
        SCOPED_TRACE("a write while a read waits: busy, nothing sent and nothing shown");
        Rig rig;
        rig.runUntil(kCommandAt);
        rig.link.ReadConfig();
        rig.link.WriteConfig();
        // The read is still waiting and has no outcome yet; the single one here belongs to the
        // write.
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        EXPECT_EQ(rig.host.outcomes[0].kind, OutcomeKind::Busy);
        EXPECT_EQ(rig.port.written.size(), 1u);
        EXPECT_TRUE(rig.host.messages.empty());
        EXPECT_EQ(rig.link.state(), LinkState::Upload);
    }
    {
        SCOPED_TRACE("a verified write that differs carries the differences");
        Rig rig;
        // A fixed verdict takes the place of the real comparison, so the test depends on how
        // differences are carried and not on how they are found.
        rig.host.judge = [](const ConfigBlock&, const ReadData&) {
            return std::vector<Difference>{{3, Setting::Contact, "NO", "NC"}};
        };
        rig.port.arrive(700, kAckFromOne);
        // The write's acknowledge is taken at 1200, so this reply falls into the read-back. It is
        // taken at 1800, and 1800 - 100 gives the 1700 expected below.
        rig.port.arrive(1300, outcomeReplyFrom(1));
        rig.runUntil(kCommandAt);
        rig.link.WriteConfig(WriteCheck::ReadBack);
        rig.runUntil(10000);
        ASSERT_EQ(rig.host.outcomes.size(), 1u);
        const LinkOutcome& o = rig.host.outcomes[0];
        EXPECT_EQ(o.command, LinkCommand::VerifiedWrite);
        EXPECT_EQ(o.kind, OutcomeKind::VerifyMismatch);
        EXPECT_EQ(o.differences, (std::vector<Difference>{{3, Setting::Contact, "NO", "NC"}}));
        EXPECT_EQ(o.fingerprint, "2F4D");
        EXPECT_EQ(o.sentAfterMs, 500);  // the write's frames, not the read-back's request
        EXPECT_EQ(o.endedAfterMs, 1700);
    }
}

}  // namespace
}  // namespace ornak::test
