// The emulated panel's line pacing: how many bytes of a burst have left at a given moment, when
// each byte may leave and how long a burst holds the line, at 960 bytes a second. Times in
// microseconds, literal: a byte time is 1041.67 us.

#include "panel-sim/line_pacing.h"

#include <gtest/gtest.h>

namespace ornak::sim {
namespace {

struct DueCase {
    const char* name;
    std::size_t size;
    long long elapsedUs;
    bool paced;
    std::size_t due;
};

TEST(LinePacing, BytesDueAtAMoment) {
    // clang-format off
    const DueCase cases[] = {
        {"nothing before the burst starts", 117, -1, true, 0},
        {"the first byte at once", 117, 0, true, 1},
        {"the second not a microsecond early", 117, 1041, true, 1},
        {"the second after one byte time", 117, 1042, true, 2},
        {"the tenth not before 9375 us", 117, 9374, true, 9},
        {"the tenth at 9375 us", 117, 9375, true, 10},
        // A read reply's last byte leaves 116 byte times after its first.
        {"a read reply short of its last byte", 117, 120833, true, 116},
        {"a read reply whole at 120834 us", 117, 120834, true, 117},
        {"byte 961 starts at one second", 2000, 1000000, true, 961},
        {"never more than the burst", 4, 1000000, true, 4},
        {"an hour into a long flood", 10000000, 3600LL * 1000000, true, 3456001},
        {"an empty burst", 0, 5000, true, 0},
        {"unpaced: all at once", 117, 0, false, 117},
        {"unpaced: even before the start", 117, -1, false, 117},
    };
    // clang-format on
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytesDue(c.size, Micros{c.elapsedUs}, c.paced), c.due);
    }
}

struct TimeCase {
    const char* name;
    std::size_t count;  // byte index for byteDueAfter, burst size for lineBusyFor
    bool paced;
    long long byteDueUs;
    long long busyUs;
};

TEST(LinePacing, WhenAByteLeavesAndHowLongABurstHoldsTheLine) {
    // clang-format off
    const TimeCase cases[] = {
        {"nothing", 0, true, 0, 0},
        {"one byte time, rounded up", 1, true, 1042, 1042},
        {"three byte times", 3, true, 3125, 3125},
        {"a write acknowledge", 4, true, 4167, 4167},
        {"a read reply", 117, true, 121875, 121875},
        {"one second of line", 960, true, 1000000, 1000000},
        {"unpaced", 117, false, 0, 0},
    };
    // clang-format on
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(byteDueAfter(c.count, c.paced).count(), c.byteDueUs);
        EXPECT_EQ(lineBusyFor(c.count, c.paced).count(), c.busyUs);
    }
}

TEST(LinePacing, EachByteIsDueExactlyAtItsTime) {
    // The count and the times agree for every byte of a long burst: byte k is the (k + 1)-th
    // due at its time and not a microsecond before.
    constexpr std::size_t kSize = 5000;
    for (std::size_t k = 1; k < kSize; ++k) {
        const Micros at = byteDueAfter(k, true);
        ASSERT_EQ(bytesDue(kSize, at, true), k + 1) << "byte " << k;
        ASSERT_EQ(bytesDue(kSize, at - Micros{1}, true), k) << "byte " << k;
    }
}

}  // namespace
}  // namespace ornak::sim
