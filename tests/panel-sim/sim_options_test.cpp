// The simulator's command line: options that tests rely on, and refusals of bad values.

#include "panel-sim/sim_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace ornak::sim {
namespace {

// Passes argument lists straight to parseOptions and checks the result, which holds either a set
// of options or an error text. One test gives many options at once, one gives none, and one runs a
// table of command lines that must be refused. The preload block has a test of its own, because it
// is read from a file that the test writes and removes. The tests share no state and can run in
// any order.
TEST(SimOptions, ReadsEveryOption) {
    // Values come both as the next argument and joined with an equals sign, as in --link. The
    // numbers all differ, so a value stored in the wrong field shows up: address 7 against
    // acknowledgement address 9, for example.
    const ParsedOptions parsed = parseOptions({"--address",
                                               "7",
                                               "--link=/tmp/x",
                                               "--no-pacing",
                                               "--split-reply",
                                               "600",
                                               "--reply-length",
                                               "116",
                                               "--ack-every-frame",
                                               "--ack-address",
                                               "9",
                                               "--ack-function",
                                               "0x22",
                                               "--answer-twice",
                                               "--twice-gap",
                                               "30",
                                               "--garbage",
                                               "5",
                                               "--garbage-gap",
                                               "0",
                                               "--random-reply",
                                               "--flood",
                                               "2.5",
                                               "--seed",
                                               "42",
                                               "--state-file",
                                               "/tmp/s",
                                               "--no-answer",
                                               "--echo-address-change",
                                               "--store-altered"});
    // Stops the test here on a refusal, since the next line dereferences the options.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const SimOptions& o = *parsed.options;
    EXPECT_EQ(o.panel.address, 7);
    EXPECT_EQ(o.linkPath, "/tmp/x");
    EXPECT_FALSE(o.pacing);
    EXPECT_EQ(o.splitReplyMs, 600);
    EXPECT_EQ(o.panel.replyLength, 116U);
    EXPECT_TRUE(o.panel.ackEveryFrame);
    EXPECT_EQ(o.panel.ackAddress, 9);
    // The 0x prefix must be read as hexadecimal: 0x22 is 34, not 22.
    EXPECT_EQ(o.panel.ackFunction, 0x22);
    EXPECT_TRUE(o.answerTwice);
    EXPECT_EQ(o.twiceGapMs, 30);
    EXPECT_EQ(o.garbageBytes, 5U);
    EXPECT_EQ(o.garbageGapMs, 0);
    EXPECT_TRUE(o.panel.randomReply);
    EXPECT_DOUBLE_EQ(o.floodSeconds, 2.5);
    EXPECT_EQ(o.panel.seed, 42U);
    EXPECT_EQ(o.statePath, "/tmp/s");
    EXPECT_TRUE(o.panel.noAnswer);
    EXPECT_TRUE(o.panel.echoAddressChange);
    EXPECT_TRUE(o.panel.storeAltered);
}

TEST(SimOptions, DefaultsAreAHealthyPacedPanelAtAddressOne) {
    const ParsedOptions parsed = parseOptions({});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->panel.address, 1);
    EXPECT_TRUE(parsed.options->pacing);
    EXPECT_FALSE(parsed.options->panel.replyLength);
    EXPECT_FALSE(parsed.options->panel.preload);
    EXPECT_FALSE(parsed.options->panel.storeAltered);
}

TEST(SimOptions, RefusesBadValues) {
    // 256 and 0x100 are the same number, one more than a byte can hold. "1x" starts with a valid
    // digit, so it is refused only if the whole text is checked.
    const std::vector<std::vector<std::string>> bad = {
        {"--adress", "1"},
        {"--address"},
        {"--address", "256"},
        {"--address", "-1"},
        {"--address", "1x"},
        {"--ack-function", "0x100"},
        {"--reply-length", "abc"},
        {"--flood", "-1"},
        {"--no-pacing=1"},
        {"--preload", "00 01"},
        {"--preload", "/nonexistent/block"},
    };
    for (const auto& args : bad) {
        // Some entries have a single argument, so args[1] is read only when it exists.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const ParsedOptions parsed = parseOptions(args);
        EXPECT_FALSE(parsed.options);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(SimOptions, PreloadFromAFile) {
    const std::string path = ::testing::TempDir() + "preload_block.hex";
    {
        // The inner block closes the stream, so all the text is on disk before parseOptions opens
        // the file.
        std::ofstream file(path);
        for (int k = 1; k <= 112; ++k) {
            // Writes seven lines of 16 bytes, so both spaces and line breaks separate values.
            file << "A5" << (k % 16 == 0 ? "\n" : " ");
        }
    }
    const ParsedOptions parsed = parseOptions({"--preload", path});
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(parsed.options) << parsed.error;
    ASSERT_TRUE(parsed.options->panel.preload);
    EXPECT_EQ((*parsed.options->panel.preload)[0], 0xA5);
    // Index 111 is the last of the 112 bytes, so the block was filled to its end.
    EXPECT_EQ((*parsed.options->panel.preload)[111], 0xA5);
}

}  // namespace
}  // namespace ornak::sim
