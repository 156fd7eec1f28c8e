#include "protocol/unpack.h"

#include <string>

#include "model/value_lists.h"
#include "protocol/block_layout.h"

namespace ornak {

namespace {

using namespace layout;

// Rk of the read data, k counted from 1.
std::uint8_t at(const ReadData& data, std::size_t k) {
    return data[k - 1];
}

bool bitSet(const ReadData& data, std::size_t first, int n) {
    return (at(data, bitmapByte(first, n)) & bitmapBit(n)) != 0;
}

// The list index a time code selects: code - 1 for a code naming an entry, -1 for none.
// Codes of 240 and up select nothing, even 240 itself, which auto-acknowledge writes for its
// last entry; ringback codes beyond its list (121 to 239) select nothing either.
int timeIndex(std::uint8_t code, int listCount) {
    return code < kNoTimeCode && code <= listCount ? code - 1 : -1;
}

// The two timed features read alike: a flag byte with its own on and off values, then a time
// code. A code of 0 switches the feature off, runs its box's handling even when it was off
// already, and selects no time.
struct TimeFeature {
    std::uint8_t onValue;
    std::uint8_t offValue;
    int listCount;
    void (ConfigTarget::*setEnabled)(bool);
    void (ConfigTarget::*runHandler)();
    void (ConfigTarget::*setTime)(int);
};

constexpr TimeFeature kAutoAck{kAutoAckOn,
                               kAutoAckOff,
                               AutoAckTimeList::kCount,
                               &ConfigTarget::setAutoAckEnabled,
                               &ConfigTarget::runAutoAckHandler,
                               &ConfigTarget::setAutoAckTime};
constexpr TimeFeature kRingback{kRingbackOn,
                                kRingbackOff,
                                RingbackTimeList::kCount,
                                &ConfigTarget::setRingbackEnabled,
                                &ConfigTarget::runRingbackHandler,
                                &ConfigTarget::setRingbackTime};

// Any other flag value leaves the flag as it was.
void applyTime(ConfigTarget& target, const TimeFeature& feature, std::uint8_t flag,
               std::uint8_t code) {
    if (flag == feature.onValue) {
        (target.*feature.setEnabled)(true);
    } else if (flag == feature.offValue) {
        (target.*feature.setEnabled)(false);
    }
    if (code == 0) {
        (target.*feature.setEnabled)(false);
        (target.*feature.runHandler)();
        (target.*feature.setTime)(-1);
    } else {
        (target.*feature.setTime)(timeIndex(code, feature.listCount));
    }
}

}  // namespace

void UnpackConfig(std::uint8_t replyAddress, const ReadData& data, ConfigTarget& target) {
    target.setCurrentAddress(std::to_string(replyAddress));

    // The two check-box properties come last, so a row whose "Both" or "Indicator" changes
    // ends with what the row sets when that box changes.
    for (int n = 1; n <= kInputCount; ++n) {
        target.setInputType(n, bitSet(data, kInputTypeBitmap, n) ? InputType::NO : InputType::NC);
    }
    for (int n = 1; n <= kInputCount; ++n) {
        target.setFaultType(
            n, bitSet(data, kFaultTypeBitmap, n) ? FaultType::Manual : FaultType::Auto);
    }
    for (int n = 1; n <= kInputCount; ++n) {
        target.setOutputType(
            n, bitSet(data, kOutputTypeBitmap, n) ? OutputType::Buzzer : OutputType::Bell);
    }
    for (int n = 1; n <= kInputCount; ++n) {
        target.setOutputBoth(
            n, bitSet(data, kOutputBothBitmap, n) ? OutputBoth::Single : OutputBoth::Both);
    }
    for (int n = 1; n <= kInputCount; ++n) {
        target.setFaultIndicator(n, bitSet(data, kFaultIndicatorBitmap, n)
                                        ? FaultIndicator::Fault
                                        : FaultIndicator::Indicator);
    }

    applyTime(target, kAutoAck, at(data, kAutoAckFlag), at(data, kAutoAckTime));

    const int flashingRate = at(data, kFlashCode) * kFlashCodeUnitMs;
    // The codes are the rates in tens of milliseconds with the fraction dropped: 12 for 125.
    for (int rate : kFlashingRates) {
        if (rate / kFlashCodeUnitMs * kFlashCodeUnitMs == flashingRate) {
            target.setFlashingRate(rate);
        }
    }

    const std::uint8_t pointCount = at(data, kPointCount);
    if (isPointCount(pointCount)) {
        target.setPointCount(pointCount);
    }

    for (int n = 1; n <= kInputCount; ++n) {
        const std::uint8_t delay = at(data, kReadDelays + static_cast<std::size_t>(n - 1));
        target.setDelay(n, isListIndex(delay, InputDelayList::kCount) ? delay : 0);
    }

    applyTime(target, kRingback, at(data, kReadRingbackFlag), at(data, kReadRingbackTime));
}

}  // namespace ornak
