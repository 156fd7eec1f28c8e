#include "model/value_lists.h"

namespace ornak {

int InputDelayList::tenths(int index) { return index * kTenthsPerStep; }

std::string InputDelayList::text(int index, char decimalSeparator) {
    const int value = tenths(index);
    std::string result = std::to_string(value / 10);
    if (value % 10 != 0) {
        result += decimalSeparator;
        result += static_cast<char>('0' + value % 10);
    }
    return result;
}

std::string AutoAckTimeList::text(int index) { return std::to_string(index + 1); }

std::string RingbackTimeList::text(int index) { return std::to_string(index + 1); }

}  // namespace ornak
