// What frames and received runs mean for people: every frame the editor sends, every reply it
// takes, and the runs it drops with the reason. CRCs in the literals were worked out apart from
// the code under test.

#include "protocol/frame_meaning.h"

#include <gtest/gtest.h>

#include <string>

#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;

// n bytes of 00 as hex text, for the long stretches of the literals below.
std::string zeros(std::size_t n) {
    // Each byte brings its own leading space, so the result can be glued straight behind a literal
    // such as "01 21 2E". A case that begins with zeros has to cut the first character off, as
    // TailOfASplitReply does.
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += " 00";
    }
    return text;
}

// One row of the tables below. The last two members have defaults, so most rows stop after the
// text, and only those that need another current address or a longer run spell them out.
struct MeaningCase {
    const char* name;
    FrameDirection direction;
    // A std::string rather than a literal, because many rows are joined together from zeros().
    std::string bytes;
    FrameKind kind;
    CrcCheck crc;
    const char* text;
    const char* currentAddress = "1";
    // With 0 the bytes given count as the whole run. Any other value is the length of a run of
    // which the bytes are just the beginning.
    std::size_t totalLength = 0;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MeaningCase.
// Without it, a parameter would be printed as raw bytes.
void PrintTo(const MeaningCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameMeaningTest : public ::testing::TestWithParam<MeaningCase> {};

// Runs once per table row. Text, kind and CRC verdict are compared separately, so a reworded
// message does not hide a wrong classification.
TEST_P(FrameMeaningTest, SaysWhatTheBytesAre) {
    const MeaningCase& c = GetParam();
    // The current address goes in as text, since part of the judgement is whether that text is a
    // whole number at all.
    const FrameMeaning meaning =
        describeFrame(hex(c.bytes), c.direction, {c.currentAddress, c.totalLength});
    EXPECT_EQ(meaning.text, c.text);
    EXPECT_EQ(meaning.kind, c.kind);
    // CrcCheck::None means that no verdict is given, as for unknown frames and runs of the wrong
    // length. It differs from Wrong, where the message shows both the carried and the right bytes.
    EXPECT_EQ(meaning.crc, c.crc);
}

// Direction matters because the same bytes mean different things: 01 05 00 64 00 02 0D D4 is an
// address change when sent, but no reply when received.
constexpr FrameDirection kSent = FrameDirection::Sent;
constexpr FrameDirection kReceived = FrameDirection::Received;

// clang-format off
const MeaningCase kSentCases[] = {
    {"ReadRequest", kSent, "AA 20 7E C8", FrameKind::ReadRequest, CrcCheck::Right, "read request"},
    {"ReadRequestWithBadCrc", kSent, "AA 20 00 00", FrameKind::ReadRequest, CrcCheck::Wrong,
     "read request; CRC wrong (carries 00 00, should be 7E C8)"},
    {"WriteFrame1", kSent, "01 21 2E" + zeros(45) + " 01 AE 15", FrameKind::WriteFrame,
     CrcCheck::Right, "write frame 1 of 3 to address 1"},
    {"WriteFrame2", kSent, "01 22 1E" + zeros(30) + " CA D6", FrameKind::WriteFrame,
     CrcCheck::Right, "write frame 2 of 3 to address 1"},
    {"WriteFrame3ToAddress7", kSent, "07 23 24" + zeros(36) + " 4C 3B", FrameKind::WriteFrame,
     CrcCheck::Right, "write frame 3 of 3 to address 7"},
    {"WriteFrameWithWrongCountIsUnknown", kSent, "01 22 1F" + zeros(30) + " CA D6",
     FrameKind::UnknownFrame, CrcCheck::None, "unknown frame of 35 bytes"},
    {"AddressChange", kSent, "01 05 00 64 00 02 0D D4", FrameKind::AddressChange, CrcCheck::Right,
     "address change from 1 to 2"},
    {"AddressChangeTo255", kSent, "09 05 00 64 00 FF CD 1D", FrameKind::AddressChange,
     CrcCheck::Right, "address change from 9 to 255"},
    {"UnknownFrame", kSent, "01 22 1E 00", FrameKind::UnknownFrame, CrcCheck::None,
     "unknown frame of 4 bytes"},
    {"OneByte", kSent, "AA", FrameKind::UnknownFrame, CrcCheck::None, "unknown frame of 1 byte"},
    {"Nothing", kSent, "", FrameKind::UnknownFrame, CrcCheck::None, "unknown frame of 0 bytes"},
};

// Length decides first: 4 bytes may be an acknowledge and 117 a read reply, being 3 of header, 112
// zeros and 2 of CRC in these rows. For 4 bytes the function byte is judged next, then the
// address. A read reply counts from any address, so 07 passes while the current address is 1.
// Addresses are printed in decimal and function bytes in hex: 25 EB reads as 37 and EB. A wrong
// CRC changes the text but not the kind. For other lengths the message adds what the run begins
// as, if that can be told.
const MeaningCase kReceivedCases[] = {
    {"WriteAck", kReceived, "01 21 C0 38", FrameKind::WriteAck, CrcCheck::Right,
     "write acknowledge from 1 (the current address); CRC right"},
    // The editor does not check it: the acknowledge still counts.
    {"WriteAckWithBadCrc", kReceived, "01 21 12 34", FrameKind::WriteAck, CrcCheck::Wrong,
     "write acknowledge from 1 (the current address); CRC wrong (carries 12 34, should be C0 38)"},
    {"WriteAckMatchesAddressWrittenAsDecimal", kReceived, "0C 21 00 00", FrameKind::WriteAck,
     CrcCheck::Wrong, "write acknowledge from 12 (the current address); CRC wrong (carries 00 00, "
     "should be C4 A8)", " 12.0 "},
    {"WriteAckFromAnotherAddress", kReceived, "02 21 C0 C8", FrameKind::NoReply, CrcCheck::Right,
     "no reply: write acknowledge from 2, but the current address is 1; CRC right"},
    {"WriteAckWhileTheAddressIsNoWholeNumber", kReceived, "0C 21 C4 A8", FrameKind::NoReply,
     CrcCheck::Right, "no reply: write acknowledge from 12, but the current address \"12.5\" is "
     "no whole number from 0 to 255; CRC right", "12.5"},
    {"OtherFunctionByte", kReceived, "01 22 80 39", FrameKind::NoReply, CrcCheck::None,
     "no reply: 4 bytes with function byte 22, not 21"},
    {"OtherFunctionByteAndAddress", kReceived, "02 22 00 00", FrameKind::NoReply, CrcCheck::None,
     "no reply: 4 bytes with function byte 22, not 21; from address 2, but the current address "
     "is 1"},
    {"ReadReply", kReceived, "07 20 71" + zeros(112) + " 97 75", FrameKind::ReadReply,
     CrcCheck::Right, "read reply from 7; CRC right"},
    {"ReadReplyWithBadCrc", kReceived, "07 20 71" + zeros(114), FrameKind::ReadReply,
     CrcCheck::Wrong, "read reply from 7; CRC wrong (carries 00 00, should be 97 75)"},
    {"ReadReplyWithOddHeader", kReceived, "25 EB 8C" + zeros(112) + " 10 F2",
     FrameKind::ReadReply, CrcCheck::Right,
     "read reply from 37 with function byte EB and count byte 8C (not examined); CRC right"},
    {"ReplyOneByteShort", kReceived, "01 20 71" + zeros(113), FrameKind::NoReply, CrcCheck::None,
     "no reply: 116 bytes, not 4 (write acknowledge) or 117 (read reply); begins as a read reply "
     "from 1"},
    {"ReplyOneByteLong", kReceived, "01 20 71" + zeros(115), FrameKind::NoReply, CrcCheck::None,
     "no reply: 118 bytes, not 4 (write acknowledge) or 117 (read reply); begins as a read reply "
     "from 1"},
    {"TailOfASplitReply", kReceived, zeros(59).substr(1), FrameKind::NoReply, CrcCheck::None,
     "no reply: 59 bytes, not 4 (write acknowledge) or 117 (read reply)"},
    {"AcknowledgePerFrame", kReceived, "01 21 C0 38 01 22 80 39 01 23 41 F9", FrameKind::NoReply,
     CrcCheck::None, "no reply: 12 bytes, not 4 (write acknowledge) or 117 (read reply); begins "
     "as a write acknowledge from 1"},
    {"EchoOfAnAddressChange", kReceived, "01 05 00 64 00 02 0D D4", FrameKind::NoReply,
     CrcCheck::None, "no reply: 8 bytes, not 4 (write acknowledge) or 117 (read reply); begins "
     "as an address change from 1 to 2"},
    {"OneByte", kReceived, "FF", FrameKind::NoReply, CrcCheck::None,
     "no reply: 1 byte, not 4 (write acknowledge) or 117 (read reply)"},
    {"NoBytes", kReceived, "", FrameKind::NoReply, CrcCheck::None, "no reply: no bytes"},
    // A long run kept only in part is judged by its whole length.
    {"BeginningOfALongRun", kReceived, "01 21 C0 38", FrameKind::NoReply, CrcCheck::None,
     "no reply: 5000 bytes, not 4 (write acknowledge) or 117 (read reply); begins as a write "
     "acknowledge from 1", "1", 5000},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<MeaningCase>& info) {
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
    // within one table. A new row with a space or a hyphen in its name would break the run.
    return info.param.name;
}

// The prefixes Sent and Received keep the two tables apart, so both may have a row called OneByte.
INSTANTIATE_TEST_SUITE_P(Sent, FrameMeaningTest, ::testing::ValuesIn(kSentCases), caseName);
INSTANTIATE_TEST_SUITE_P(Received, FrameMeaningTest, ::testing::ValuesIn(kReceivedCases), caseName);

// Besides the text, the result carries numbers that callers can use without parsing the sentence.
// The context argument is left out here, since these values come from the bytes alone.
TEST(FrameMeaning, NamesTheAddressesItFound) {
    const FrameMeaning change = describeFrame(hex("09 05 00 64 00 FF CD 1D"), kSent);
    EXPECT_EQ(change.address, 9);
    // FF in the sixth byte. The largest address must come out as 255 and not as a negative number.
    EXPECT_EQ(change.newAddress, 255);
    const FrameMeaning frame = describeFrame(hex("07 23 24" + zeros(36) + " 4C 3B"), kSent);
    // The part is read from the function byte: 21, 22 and 23 stand for parts 1, 2 and 3.
    EXPECT_EQ(frame.part, 3);
    EXPECT_EQ(frame.address, 7);
    const FrameMeaning reply = describeFrame(hex("25 EB 8C" + zeros(112) + " 10 F2"), kReceived);
    // The address is taken from the first byte even though the function and count bytes are
    // unusual.
    EXPECT_EQ(reply.address, 0x25);
}

}  // namespace
}  // namespace ornak
