/*
 * Checks the texts that three value lists give for an index, and where each list ends. A list has
 * no separate end marker: an index outside it reads as an empty text, and the counting helper
 * relies on that. One test compares lengths and whole number runs, the others compare single texts
 * with literals, the ends and the decimal separator among them.
 */
#include "model/value_lists.h"

#include <gtest/gtest.h>

namespace ornak {
namespace {

// The entries a list shows, counted by their texts: from index 0 up to the first index that
// reads nothing.
int shownEntries(std::string (*text)(int)) {
    // The count is also the index that first reads empty, so a gap inside a list would end the
    // count early and show up as a wrong length.
    int count = 0;
    while (!text(count).empty()) {
        ++count;
    }
    return count;
}

// The delay text can also be given a decimal separator; this leaves it out, so that shownEntries
// gets a function of the index alone.
std::string delayText(int index) {
    return InputDelayList::text(index);
}

// The window fills each list with all it shows: 13 delays, the seconds 1 to 240 and the minutes
// 1 to 120, every whole number in order, and nothing after the last.
TEST(ValueLists, EachListShowsItsEntriesAndNoMore) {
    EXPECT_EQ(shownEntries(delayText), 13);
    const struct {
        const char* name;
        std::string (*text)(int);
        int last;
    } lists[] = {{"auto acknowledge seconds", AutoAckTimeList::text, 240},
                 {"ringback minutes", RingbackTimeList::text, 120}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        EXPECT_EQ(shownEntries(list.text), list.last);
        for (int n = 1; n <= list.last; ++n) {
            // Indexes start at 0 but the shown numbers at 1, so index 0 reads "1" and index 239 of
            // the seconds reads "240".
            EXPECT_EQ(list.text(n - 1), std::to_string(n));
        }
    }
}

TEST(ValueLists, EntryTexts) {
    struct Case {
        const char* list;
        std::string text;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"delay 0",            InputDelayList::text(0),       "0"},
        {"delay 1",            InputDelayList::text(1),       "0.2"},
        {"delay 4",            InputDelayList::text(4),       "0.8"},
        {"delay 5",            InputDelayList::text(5),       "1"},
        {"delay 6",            InputDelayList::text(6),       "1.2"},
        {"delay 10",           InputDelayList::text(10),      "2"},
        {"delay 12 (last)",    InputDelayList::text(12),      "2.4"},
        {"delay 1, comma",     InputDelayList::text(1, ','),  "0,2"},
        {"delay 5, comma",     InputDelayList::text(5, ','),  "1"},
        {"delay 12, comma",    InputDelayList::text(12, ','), "2,4"},
        {"delay -1",           InputDelayList::text(-1),      ""},
        {"delay 13",           InputDelayList::text(13),      ""},
        {"auto ack 0",         AutoAckTimeList::text(0),      "1"},
        {"auto ack 14",        AutoAckTimeList::text(14),     "15"},
        {"auto ack 239 (last)", AutoAckTimeList::text(239),   "240"},
        {"auto ack -1",        AutoAckTimeList::text(-1),     ""},
        {"auto ack 240",       AutoAckTimeList::text(240),    ""},
        {"ringback 0",         RingbackTimeList::text(0),     "1"},
        {"ringback 119 (last)", RingbackTimeList::text(119),  "120"},
        {"ringback -1",        RingbackTimeList::text(-1),    ""},
        {"ringback 120",       RingbackTimeList::text(120),   ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.text, c.expected);
    }
}

TEST(ValueLists, EveryDelayTextIsItsStepOfTwoTenths) {
    const char* const expected[] = {"0",   "0.2", "0.4", "0.6", "0.8", "1",  "1.2",
                                    "1.4", "1.6", "1.8", "2",   "2.2", "2.4"};
    // Index k stands for k * 0.2: index 7 reads "1.4", while index 10 reads "2" with no decimal
    // part. kCount bounds the reads from the array, so a change to the list's length needs the
    // same change to these 13 texts.
    for (int k = 0; k < InputDelayList::kCount; ++k) {
        EXPECT_EQ(InputDelayList::text(k), expected[k]) << "index " << k;
    }
}

}  // namespace
}  // namespace ornak
