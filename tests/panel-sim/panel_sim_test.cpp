// The emulated panel at the byte level: which frames it recognises in a stream that arrives in
// arbitrary bursts, what it answers, and what it stores. Frames and answers are literal hex.

#include "panel-sim/panel_sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/crc.h"

namespace ornak::sim {
namespace {

// clang-format off
const std::string kReadRequest = "AA 20 7E C8";
// The three write frames of a new configuration, to address 1.
const std::string kDefaultFrame1 =
    "01 21 2E FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
    " FF FF FF FF FF FF FF FF FF FF FF FF F0 01 19 10 F0 01 B4 57";
// Three header bytes, then 30 bytes of the block, B47 to B76, then the two CRC bytes. The first
// data byte is input 1's delay, which defaultWriteWith() replaces.
const std::string kDefaultFrame2 =
    "01 22 1E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 CA D6";
// The last 36 bytes of the block, B77 to B112. With the 46 of frame 1 and the 30 of frame 2 they
// make up the 112 bytes, and a write takes effect only once this frame has arrived.
const std::string kDefaultFrame3 =
    "01 23 24 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 01 B8 D3";
// What a panel with default behaviour answers before anything was written to it.
const std::string kDefaultReply =
    "01 20 71 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
    " FF FF FF FF FF FF FF FF FF FF FF FF F0 01 19 10 F0 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 FB 58";
// A block whose byte Bk is k (B46, the address, is 1), written and read back.
const std::string kPatternFrame1 =
    "01 21 2E 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C"
    " 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 01 46 0C";
const std::string kPatternFrame2 =
    "01 22 1E 2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 40 41 42 43 44 45 46 47 48 49 4A"
    " 4B 4C 45 9C";
const std::string kPatternFrame3 =
    "01 23 24 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 61 62 63 64 65 66 67 68"
    " 69 6A 6B 6C 6D 6E 6F 70 CF 9F";
// 2D is followed by 2F: B46, the address, is left out of the data and shows only as the first byte
// of the reply. The other 111 bytes and a 00 follow the three header bytes, and two CRC bytes
// bring the reply to 117.
const std::string kPatternReply =
    "01 20 71 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C"
    " 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C"
    " 3D 3E 3F 40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B"
    " 5C 5D 5E 5F 60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 00 78 40";
// kDefaultReply from a panel that stored the default write altered: R1 FE (input 1 NC), R46 01
// (input 1's delay the second entry).
const std::string kAlteredDefaultReply =
    "01 20 71 FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
    " FF FF FF FF FF FF FF FF FF FF FF FF F0 01 19 10 F0 01 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 99 42";
// The address, the function byte of frame 1 and the CRC. By default a panel sends it once, after
// the third frame, and not for each frame.
const std::string kAck = "01 21 C0 38";
// Sent to address 1, with the new address 5 just ahead of the two CRC bytes.
const std::string kChangeTo5 = "01 05 00 64 00 05 4C 16";
// clang-format on

Bytes hex(const std::string& text) {
    // A bad literal is reported but does not stop the test: ASSERT cannot be used in a function
    // that returns a value, so an empty run is handed back instead.
    const std::optional<Bytes> bytes = fromHex(text);
    EXPECT_TRUE(bytes.has_value()) << text;
    return bytes.value_or(Bytes{});
}

std::string join(std::initializer_list<std::string> parts) {
    std::string all;
    for (const std::string& p : parts) {
        all += (all.empty() ? "" : " ") + p;
    }
    return all;
}

// Feeds the bursts one after the other and returns every answer, one string each.
std::vector<std::string> answersTo(PanelSim& panel, const std::vector<std::string>& bursts) {
    // Only what the panel sends is kept; events such as Received, Stored and Skipped are dropped.
    // The panel belongs to the caller, so a half-received frame, a stored block or a changed
    // address lasts from one call to the next.
    std::vector<std::string> answers;
    for (const std::string& burst : bursts) {
        for (const PanelEvent& e : panel.feed(hex(burst))) {
            if (e.kind == PanelEvent::Kind::Answer) {
                answers.push_back(toHex(e.bytes));
            }
        }
    }
    return answers;
}

// The answers are listed in the order they must come, and an empty list means that the panel has
// to stay silent.
struct StreamCase {
    const char* name;
    std::vector<std::string> bursts;
    std::vector<std::string> answers;
};

TEST(PanelSimStream, RecognisesFramesWhateverTheBursts) {
    // One string of all three frames, three characters to a byte. A cut at character 60 therefore
    // falls after 20 whole bytes, in the middle of the 51-byte frame 1.
    const std::string write = join({kDefaultFrame1, kDefaultFrame2, kDefaultFrame3});
    // clang-format off
    const StreamCase cases[] = {
        {"read request", {kReadRequest}, {kDefaultReply}},
        {"read request in two bursts", {"AA 20", "7E C8"}, {kDefaultReply}},
        {"read request one byte at a time", {"AA", "20", "7E", "C8"}, {kDefaultReply}},
        {"two read requests in one burst", {kReadRequest + " " + kReadRequest},
         {kDefaultReply, kDefaultReply}},
        {"noise before the request", {"00 FF 13 AA AA 20 7E C8"}, {kDefaultReply}},
        {"read request with a bad CRC", {"AA 20 7E C9"}, {}},
        {"bad request then a good one", {"AA 20 7E C9 " + kReadRequest}, {kDefaultReply}},
        {"three write frames", {kDefaultFrame1, kDefaultFrame2, kDefaultFrame3}, {kAck}},
        {"three write frames in one burst", {write}, {kAck}},
        {"write frames split mid-frame", {write.substr(0, 60), write.substr(60)}, {kAck}},
        {"frame 2 missing", {kDefaultFrame1, kDefaultFrame3}, {}},
        {"frames out of order", {kDefaultFrame2, kDefaultFrame1, kDefaultFrame3}, {}},
        {"frame 1 again restarts the write",
         {kDefaultFrame1, kDefaultFrame1, kDefaultFrame2, kDefaultFrame3}, {kAck}},
        {"bad CRC in frame 2",
         {kDefaultFrame1, kDefaultFrame2.substr(0, kDefaultFrame2.size() - 2) + "D7",
          kDefaultFrame3}, {}},
        // A fragment that looks like the start of a write frame must not hold back a whole
        // frame behind it.
        {"header fragment then a request", {"01 21 2E FF FF " + kReadRequest}, {kDefaultReply}},
        {"address change answers nothing", {kChangeTo5}, {}},
    };
    // clang-format on
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so that frames left over from an unfinished write cannot
        // complete one in the next case.
        PanelSim panel(PanelBehaviour{});
        EXPECT_EQ(answersTo(panel, c.bursts), c.answers);
    }
}

TEST(PanelSimStream, FramesForAnotherAddressAreIgnored) {
    PanelBehaviour behaviour;
    behaviour.address = 2;
    PanelSim panel(behaviour);
    EXPECT_TRUE(
        answersTo(panel, {kDefaultFrame1, kDefaultFrame2, kDefaultFrame3, kChangeTo5}).empty());
    // The address change was sent to address 1, so this panel must keep its own.
    EXPECT_EQ(panel.address(), 2);
    // The read request carries no address: any panel answers it, with its own address.
    const std::vector<std::string> answers = answersTo(panel, {kReadRequest});
    ASSERT_EQ(answers.size(), 1U);
    // Eight characters are the three header bytes. The rest is left alone, as the CRC changes with
    // the address.
    EXPECT_EQ(answers[0].substr(0, 8), "02 20 71");
}

TEST(PanelSimStream, StoresAWriteAndReadsItBack) {
    PanelSim panel(PanelBehaviour{});
    // Two of three frames only: the pattern starts with 01 02 03, so the block still reading FF FF
    // FF shows that they are held back and not yet stored.
    std::vector<PanelEvent> events = panel.feed(hex(join({kPatternFrame1, kPatternFrame2})));
    EXPECT_EQ(toHex(Bytes(panel.block().begin(), panel.block().begin() + 3)), "FF FF FF")
        << "stored before the third frame";
    events = panel.feed(hex(kPatternFrame3));
    // The third frame alone brings three events, and their order matters: the frame is received,
    // the block stored, and only then the acknowledge given.
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0].kind, PanelEvent::Kind::Received);
    EXPECT_EQ(events[1].kind, PanelEvent::Kind::Stored);
    EXPECT_EQ(events[2], (PanelEvent{PanelEvent::Kind::Answer, hex(kAck), {}}));
    EXPECT_EQ(answersTo(panel, {kReadRequest}), std::vector<std::string>{kPatternReply});
}

TEST(PanelSimStream, AddressChangeMovesThePanel) {
    PanelSim panel(PanelBehaviour{});
    answersTo(panel, {kChangeTo5});
    EXPECT_EQ(panel.address(), 5);
    // The block counts from 0 and the B numbers from 1, so Bk is at index k - 1.
    EXPECT_EQ(panel.block()[45], 5) << "B46 holds the address";
    const std::vector<std::string> answers = answersTo(panel, {kReadRequest});
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].substr(0, 8), "05 20 71");
    // Eleven characters are the last four bytes: the final two data bytes, as in the default
    // reply, and a CRC that differs because the reply now starts with address 5.
    EXPECT_EQ(answers[0].substr(answers[0].size() - 11), "01 00 10 F3");
    // Write frames to the old address now go unanswered.
    EXPECT_TRUE(answersTo(panel, {kDefaultFrame1, kDefaultFrame2, kDefaultFrame3}).empty());
}

TEST(PanelSimStream, SilenceDropsAPartialFrame) {
    PanelSim panel(PanelBehaviour{});
    panel.feed(hex("AA 20 7E"));
    ASSERT_TRUE(panel.hasPartial());
    // The panel keeps no time of its own in this test; the caller declares the silence by
    // flushing. The dropped bytes come back as one Skipped event.
    const std::vector<PanelEvent> dropped = panel.flushPartial();
    ASSERT_EQ(dropped.size(), 1U);
    EXPECT_EQ(dropped[0], (PanelEvent{PanelEvent::Kind::Skipped, hex("AA 20 7E"), {}}));
    // C8 would have completed the read request. Unanswered, it shows that nothing of the first
    // three bytes was kept.
    EXPECT_TRUE(answersTo(panel, {"C8"}).empty());
}

struct FaultCase {
    const char* name;
    PanelBehaviour behaviour;
    std::vector<std::string> bursts;
    std::vector<std::string> answers;
};

// Gives the default behaviour with one change made to it, so that a case can state its fault
// inside the table. The change must capture nothing, as it is passed as a plain function pointer.
PanelBehaviour with(void (*change)(PanelBehaviour&)) {
    PanelBehaviour b;
    change(b);
    return b;
}

TEST(PanelSimFaults, AnswerAsConfigured) {
    const std::vector<std::string> write = {kDefaultFrame1, kDefaultFrame2, kDefaultFrame3};
    // clang-format off
    const FaultCase cases[] = {
        {"ack after every frame", with([](PanelBehaviour& b) { b.ackEveryFrame = true; }), write,
         {"01 21 C0 38", "01 22 80 39", "01 23 41 F9"}},
        {"ack from another address", with([](PanelBehaviour& b) { b.ackAddress = 7; }), write,
         {"07 21 C3 98"}},
        {"ack with another function", with([](PanelBehaviour& b) { b.ackFunction = 0x22; }),
         write, {"01 22 80 39"}},
        {"no answer to a write", with([](PanelBehaviour& b) { b.noAnswer = true; }), write, {}},
        {"no answer to a read", with([](PanelBehaviour& b) { b.noAnswer = true; }),
         {kReadRequest}, {}},
        {"echo of an address change",
         with([](PanelBehaviour& b) { b.echoAddressChange = true; }), {kChangeTo5}, {kChangeTo5}},
        {"reply cut to 4 bytes", with([](PanelBehaviour& b) { b.replyLength = 4; }),
         {kReadRequest}, {"01 20 71 FF"}},
        {"reply padded to 118 bytes", with([](PanelBehaviour& b) { b.replyLength = 118; }),
         {kReadRequest}, {kDefaultReply + " 00"}},
    };
    // clang-format on
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        PanelSim panel(c.behaviour);
        // The reply length counts the whole reply, header and CRC included: 4 leaves the first
        // four bytes, and 118 adds one 00 behind the 117. An acknowledge for every frame repeats
        // that frame's own function byte, 21, 22 and 23.
        EXPECT_EQ(answersTo(panel, c.bursts), c.answers);
    }
}

TEST(PanelSimFaults, SilentPanelStillStoresTheWrite) {
    PanelSim panel(with([](PanelBehaviour& b) { b.noAnswer = true; }));
    answersTo(panel, {kPatternFrame1, kPatternFrame2, kPatternFrame3});
    // B1 comes from frame 1 and B112 from frame 3, so the first and last bytes together show that
    // the write was stored although no answer was given.
    EXPECT_EQ(panel.block()[0], 0x01);
    EXPECT_EQ(panel.block()[111], 0x70);
}

TEST(PanelSimFaults, RandomReplyHasTheLengthButNotTheContent) {
    PanelSim panel(with([](PanelBehaviour& b) { b.randomReply = true; }));
    // The same panel is asked twice, because the second reply has to differ from the first as well
    // as from the regular one.
    const std::vector<std::string> first = answersTo(panel, {kReadRequest});
    const std::vector<std::string> second = answersTo(panel, {kReadRequest});
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(hex(first[0]).size(), 117U);
    EXPECT_NE(first[0], kDefaultReply);
    EXPECT_NE(first[0], second[0]);
}

TEST(PanelSimFaults, PreloadedBlockIsReadBack) {
    PanelBehaviour behaviour;
    ConfigBlock block{};
    // Cuts the data out of each frame: 9 characters skip the three header bytes, and n bytes take
    // n * 3 - 1 characters, as no blank follows the last. For frame 1 that is 46 * 3 - 1 = 137.
    const Bytes pattern =
        hex(join({kPatternFrame1.substr(9, 46 * 3 - 1), kPatternFrame2.substr(9, 30 * 3 - 1),
                  kPatternFrame3.substr(9, 36 * 3 - 1)}));
    // The block has a fixed size and std::copy does not check it, so a pattern of another length
    // must end the test before the copy.
    ASSERT_EQ(pattern.size(), block.size());
    std::copy(pattern.begin(), pattern.end(), block.begin());
    behaviour.preload = block;
    // No write is sent to this panel, so the pattern it answers with can only come from the
    // preloaded block.
    PanelSim panel(behaviour);
    EXPECT_EQ(answersTo(panel, {kReadRequest}), std::vector<std::string>{kPatternReply});
}

TEST(PanelSimFaults, AlteredPanelAcknowledgesAndReadsBackInputOneChanged) {
    PanelSim panel(with([](PanelBehaviour& b) { b.storeAltered = true; }));
    EXPECT_EQ(answersTo(panel, {kDefaultFrame1, kDefaultFrame2, kDefaultFrame3}),
              std::vector<std::string>{kAck});
    EXPECT_EQ(answersTo(panel, {kReadRequest}), std::vector<std::string>{kAlteredDefaultReply});
    // An address change is taken as sent, and alters nothing further.
    answersTo(panel, {kChangeTo5});
    EXPECT_EQ(panel.address(), 5);
    // B1, B46 and B47. Had the address change altered the block once more, FE would have flipped
    // back to FF and the delay moved on from 01 to 02.
    EXPECT_EQ(toHex({panel.block()[0], panel.block()[45], panel.block()[46]}), "FE 05 01");
}

// The default write with B1 (inputs 1 to 8, NO bits) and B47 (input 1's delay) replaced.
std::vector<std::string> defaultWriteWith(std::uint8_t b1, std::uint8_t b47) {
    Bytes first = hex(kDefaultFrame1);
    Bytes second = hex(kDefaultFrame2);
    // The old CRC comes off before the data is edited and a new one is appended after it; with the
    // old one the panel would not take the frame.
    first.resize(first.size() - 2);
    second.resize(second.size() - 2);
    // Index 3 is the first data byte, behind the address, the function and the length: B1 in frame
    // 1 and B47 in frame 2.
    first[3] = b1;
    second[3] = b47;
    appendCrc(first);
    appendCrc(second);
    return {toHex(first), toHex(second), kDefaultFrame3};
}

TEST(PanelSimFaults, AlteredPanelFlipsInputOnesContactAndMovesItsDelayOn) {
    struct Case {
        const char* name;
        // The bytes as written, while the stored text holds them after the change. A4 with delay
        // 05 gives A5 06: only bit 0 of B1 flips, so the bits of inputs 2 to 8 stay as they were.
        std::uint8_t b1, b47;
        const char* stored;  // B1 and B47
    };
    // clang-format off
    const Case cases[] = {
        {"NO becomes NC, delay 0 becomes 1", 0xFF, 0x00, "FE 01"},
        {"NC becomes NO, inputs 2 to 8 kept", 0xA4, 0x05, "A5 06"},
        {"delay 11 becomes the last entry", 0x00, 0x0B, "01 0C"},
        {"the last delay wraps round to 0", 0x01, 0x0C, "00 00"},
        {"a code past 12 reads as 0 and becomes 1", 0xFF, 0x0D, "FE 01"},
        {"code FF the same", 0xFF, 0xFF, "FE 01"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A panel without the fault gets the same write and serves as the measure for all the
        // bytes that must not change.
        PanelSim healthy(PanelBehaviour{});
        PanelSim altered(with([](PanelBehaviour& b) { b.storeAltered = true; }));
        const std::vector<std::string> write = defaultWriteWith(c.b1, c.b47);
        answersTo(healthy, write);
        EXPECT_EQ(answersTo(altered, write), std::vector<std::string>{kAck});
        EXPECT_EQ(toHex({altered.block()[0], altered.block()[46]}), c.stored);
        // The two altered bytes, already checked against literals, are set back in a copy.
        // Whatever still differs from the healthy panel's block is then a change that should not
        // be there.
        ConfigBlock rest = altered.block();
        rest[0] = healthy.block()[0];
        rest[46] = healthy.block()[46];
        EXPECT_EQ(rest, healthy.block()) << "only B1 bit 0 and B47 differ";
    }
}

TEST(PanelSimHex, ReadsAndWritesHex) {
    // Blanks, tabs and line breaks may stand between bytes, and digits may be of either case.
    EXPECT_EQ(fromHex("00 7f\tFF\n0a"), (Bytes{0x00, 0x7F, 0xFF, 0x0A}));
    EXPECT_EQ(fromHex("007FFF"), (Bytes{0x00, 0x7F, 0xFF}));
    // An empty text is a valid run of no bytes, not a failure: the optional holds a value.
    EXPECT_EQ(fromHex(""), Bytes{});
    // Two digits of a byte must stand together, so "0 0" fails though it has an even number of
    // them. A prefix as in "0x12" is refused too.
    for (const char* bad : {"0", "0 0", "GG", "12 3", "0x12"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(fromHex(bad).has_value());
    }
    // Capital digits, one blank between bytes and none at the end, the form of the literals above,
    // so answers can be compared with them as plain strings.
    EXPECT_EQ(toHex({0x00, 0xAB, 0x7F}), "00 AB 7F");
}

}  // namespace
}  // namespace ornak::sim
