/*
 * Builds the frames the editor sends and judges the runs it receives, each against literal bytes.
 * For sending, a numbered block shows which slice each write frame carries, and address texts are
 * read leniently, by their leading number. For receiving, an acknowledge must match a current
 * address that is a whole number, while a read reply is known by its length alone. A frame that
 * cannot be built, or a run that is no read reply, comes back as an empty optional.
 */
#include "protocol/frames.h"

#include <gtest/gtest.h>

#include "test_bytes.h"

namespace ornak {
namespace {

using test::hex;

// The last two bytes are the CRC of AA 20, so the literal holds no panel address.
TEST(ReadRequest, IsAlwaysTheFixedFourBytes) {
    EXPECT_EQ(ReadRequest(), hex("AA 20 7E C8"));
}

// Bk = k, so every payload byte shows which block position it came from; B46 holds EE to show
// that write frame 1 carries the address there instead of the block's byte.
ConfigBlock numberedBlock() {
    // The block has 112 bytes, so k fits into a byte and no value repeats before B46 is
    // overwritten.
    ConfigBlock block{};
    for (std::size_t k = 1; k <= block.size(); ++k) {
        block[k - 1] = static_cast<std::uint8_t>(k);
    }
    block[46 - 1] = 0xEE;
    return block;
}

// Part 1 carries B1 to B45 and then the address, part 2 B47 to B76, part 3 B77 to B112. Each
// length is the payload plus 3 bytes of header and 2 of CRC: 46 gives 51, 30 gives 35, 36 gives
// 41. EE appears in none of them.
TEST(WriteFrame, EachPartCarriesItsSliceOfTheBlockAndItsCrc) {
    struct Case {
        int part;
        std::size_t length;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {1, 51, "07 21 2E"
                " 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17"
                " 18 19 1A 1B 1C 1D 1E 1F 20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D"
                " 07"
                " 28 E0"},
        {2, 35, "07 22 1E"
                " 2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F 40 41 42 43 44 45"
                " 46 47 48 49 4A 4B 4C"
                " 2D 9D"},
        {3, 41, "07 23 24"
                " 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F 60 61 62 63"
                " 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70"
                " FA B7"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("write frame " + std::to_string(c.part));
        const std::optional<Bytes> frame = WriteFrame(c.part, numberedBlock(), "7");
        // Ends the test before the frame is dereferenced, which would be undefined on an empty
        // optional.
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->size(), c.length);
        EXPECT_EQ(*frame, hex(c.expected));
    }
}

// The text has leading blanks and trailing words. Its number 13.5 is rounded half to even, giving
// 14, or 0E.
TEST(WriteFrame, AddressIsTakenFromTheTextForBothPlacesOfFrameOne) {
    const std::optional<Bytes> frame = WriteFrame(1, numberedBlock(), "  13.5 volts");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->front(), 0x0E);
    EXPECT_EQ(frame->at(48), 0x0E);  // byte 49: the last payload byte
}

TEST(Frames, AnAddressThatCannotBeSentBuildsNoFrame) {
    // 255.5 is here because it rounds to 256, one past the last address. None of these may wrap or
    // be clamped into a valid one, as the frame would then go to another panel.
    for (const char* bad : {"256", "-1", "1e999", "255.5"}) {
        SCOPED_TRACE(bad);
        for (int part = 1; part <= 3; ++part) {
            EXPECT_EQ(WriteFrame(part, ConfigBlock{}, bad), std::nullopt) << "part " << part;
        }
        // Each position is tried with a good address in the other, so both are shown to be
        // checked.
        EXPECT_EQ(AddressChangeFrame(bad, "1"), std::nullopt);
        EXPECT_EQ(AddressChangeFrame("1", bad), std::nullopt);
    }
}

TEST(WriteFrame, OnlyPartsOneToThreeExist) {
    EXPECT_EQ(WriteFrame(0, ConfigBlock{}, "1"), std::nullopt);
    EXPECT_EQ(WriteFrame(4, ConfigBlock{}, "1"), std::nullopt);
}

TEST(AddressChangeFrame, IsAWriteSingleCoilOfItem100ToTheCurrentAddress) {
    struct Case {
        const char* current;
        const char* next;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"7",    "42",   "07 05 00 64 00 2A 0D AC"},
        {"0",    "255",  "00 05 00 64 00 FF CD 84"},
        {"12.5", "13.5", "0C 05 00 64 00 0E 0C CC"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " -> " + c.next);
        EXPECT_EQ(AddressChangeFrame(c.current, c.next), hex(c.expected));
    }
}

// The current address is read more strictly here than for sending. With "12.5" a frame goes out to
// 12, yet an acknowledge from 12 or 13 is refused, and "7abc" matches nothing. An empty text or
// "256" must not pass as address 0 either.
TEST(WriteAck, FourBytesFromTheCurrentAddressWithFunction21) {
    struct Case {
        const char* name;
        const char* run;
        const char* currentAddress;
        bool accepted;
    };
    // clang-format off
    const Case cases[] = {
        {"address and 21",                "07 21 00 00",    "7",    true},
        {"bytes 3 and 4 not examined",    "07 21 FF 5A",    "7",    true},
        {"address 0",                     "00 21 12 34",    "0",    true},
        {"address 255",                   "FF 21 12 34",    "255",  true},
        {"whole number with blanks",      "0C 21 00 00",    " 12 ", true},
        {"whole number with point",       "0C 21 00 00",    "12.0", true},
        {"function 22",                   "07 22 00 00",    "7",    false},
        {"another address",               "08 21 00 00",    "7",    false},
        {"three bytes",                   "07 21 00",       "7",    false},
        {"five bytes",                    "07 21 00 00 00", "7",    false},
        {"empty run",                     "",               "7",    false},
        {"current text 12.5, byte 12",    "0C 21 00 00",    "12.5", false},
        {"current text 12.5, byte 13",    "0D 21 00 00",    "12.5", false},
        {"current text 7abc",             "07 21 00 00",    "7abc", false},
        {"current text empty",            "00 21 00 00",    "",     false},
        {"current text 256",              "00 21 00 00",    "256",  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWriteAck(hex(c.run), c.currentAddress), c.accepted);
    }
}

TEST(ReadReply, AnyRunOf117BytesIsOne) {
    // Byte i holds 80 + i in hex, which ends at F4 without wrapping, so each value tells its
    // position. The four overwritten bytes lie outside the data.
    Bytes run(117);
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i] = static_cast<std::uint8_t>(0x80 + i);
    }
    run[0] = 0x2A;
    run[1] = 0xFF;  // bytes 2, 3 and 117 are not examined, nor is any CRC
    run[2] = 0x00;
    run[116] = 0x99;

    // The data is 113 bytes, from index 3 to index 115. That gives 83 for the first and 80 + 73 =
    // F3 for the last, leaving out the 99 at index 116.
    const std::optional<ReadReply> reply = parseReadReply(run);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->replyAddress, 0x2A);
    // Reply byte k is R(k - 3): R1 is byte 4, R113 byte 116.
    EXPECT_EQ(reply->data.front(), 0x83);
    EXPECT_EQ(reply->data[1], 0x84);
    EXPECT_EQ(reply->data.back(), 0xF3);
}

TEST(ReadReply, OtherLengthsAreNone) {
    // Covers one byte too few and one too many, so a long run is not cut down to fit. Four is the
    // length of an acknowledge, which must not be taken for a read reply.
    for (std::size_t length : {0, 4, 116, 118}) {
        EXPECT_EQ(parseReadReply(Bytes(length, 0x01)), std::nullopt) << length;
    }
}

}  // namespace
}  // namespace ornak
