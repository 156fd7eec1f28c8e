#pragma once
// The value lists from which the time settings are chosen. Settings hold an index into their
// list (-1 for nothing selected); only indexes travel to the panel, the texts are for showing.
// The text of an index outside a list is empty, as a box with nothing selected shows.

#include <string>

namespace ornak {

// 13 input delays, entry k standing for k x 0.2 (seconds): "0", "0.2", ..., "2.4".
struct InputDelayList {
    static constexpr int kCount = 13;
    static constexpr int kTenthsPerStep = 2;
    // The number entry k stands for, in tenths: 0, 2, 4, ..., 24. Exact, unlike a double.
    static int tenths(int index);
    // The shortest decimal text of the entry's number with the given decimal separator:
    // text(6, '.') is "1.2", text(5, ',') is "1". The window passes its locale's separator.
    static std::string text(int index, char decimalSeparator = '.');
};

// 240 auto-acknowledge times: entry i reads i + 1, "1" to "240" (seconds).
struct AutoAckTimeList {
    static constexpr int kCount = 240;
    static std::string text(int index);
};

// 120 ringback times: entry i reads i + 1, "1" to "120" (minutes).
struct RingbackTimeList {
    static constexpr int kCount = 120;
    static std::string text(int index);
};

// True when index selects an entry of a list of count entries (0 to count - 1).
constexpr bool isListIndex(int index, int count) {
    return index >= 0 && index < count;
}

}  // namespace ornak
