/*
 * Turns list indexes into the texts shown for them, computing each text on demand from its index
 * instead of storing tables.
 */
#include "model/value_lists.h"

namespace ornak {

// Does no range check; text() tests the index before calling it.
int InputDelayList::tenths(int index) {
    return index * kTenthsPerStep;
}

std::string InputDelayList::text(int index, char decimalSeparator) {
    if (!isListIndex(index, kCount)) {
        return {};
    }
    // Whole tenths keep the digits exact: index 12 gives 24, hence "2", the separator and "4";
    // index 5 gives 10 and stops at "1".
    const int value = tenths(index);
    std::string result = std::to_string(value / 10);
    if (value % 10 != 0) {
        result += decimalSeparator;
        result += static_cast<char>('0' + value % 10);
    }
    return result;
}

namespace {

// Entry i of a list of whole numbers 1 to count reads i + 1.
std::string countText(int index, int count) {
    return isListIndex(index, count) ? std::to_string(index + 1) : std::string();
}

}  // namespace

std::string AutoAckTimeList::text(int index) {
    return countText(index, kCount);
}

std::string RingbackTimeList::text(int index) {
    return countText(index, kCount);
}

}  // namespace ornak
