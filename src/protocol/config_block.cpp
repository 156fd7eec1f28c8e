/*
 * Turns a configuration into the 112-byte block and a refusal into a sentence for the user.
 * PackConfig clears the block, fills it from the bitmaps onward and returns at the first time or
 * delay that has no valid selection, so a refused block stays partly filled. The number of the
 * offending input travels in PackResult, which lets refusalReason work without the configuration.
 */
#include "protocol/config_block.h"

#include "model/value_lists.h"
#include "protocol/block_layout.h"

namespace ornak {

namespace {

using namespace layout;

// Bk of the block, k counted from 1.
std::uint8_t& at(ConfigBlock& block, std::size_t k) {
    // k must be 1 to 112; array indexing does not check it, and k = 0 would wrap to a huge index.
    return block[k - 1];
}

template <typename Predicate>
void packBitmap(ConfigBlock& block, std::size_t first, const PanelConfig& config,
                Predicate isSetValue) {
    // Bits are only ever set here, so the block must have been zeroed first. For example, input 10
    // in the bitmap starting at B9 falls in B10 with bit 0x02.
    for (int n = 1; n <= kInputCount; ++n) {
        if (isSetValue(config.input(n))) {
            at(block, bitmapByte(first, n)) |= bitmapBit(n);
        }
    }
}

}  // namespace

std::uint8_t timeCode(bool enabled, int index) {
    if (enabled) {
        return static_cast<std::uint8_t>(index + 1);
    }
    // With the flag off PackConfig does not check the index, so -1 can arrive here and gives 0.
    return index == 0 ? 1 : 0;
}

PackResult PackConfig(const PanelConfig& config, ConfigBlock& block) {
    block.fill(0);

    // The set bit always stands for the value a new configuration holds.
    packBitmap(block, kInputTypeBitmap, config,
               [](const InputSetting& s) { return s.inputType == InputType::NO; });
    packBitmap(block, kFaultTypeBitmap, config,
               [](const InputSetting& s) { return s.faultType == FaultType::Manual; });
    packBitmap(block, kOutputTypeBitmap, config,
               [](const InputSetting& s) { return s.outputType == OutputType::Buzzer; });
    packBitmap(block, kOutputBothBitmap, config,
               [](const InputSetting& s) { return s.outputBoth == OutputBoth::Single; });
    packBitmap(block, kFaultIndicatorBitmap, config,
               [](const InputSetting& s) { return s.faultIndicator == FaultIndicator::Fault; });

    at(block, kAutoAckFlag) = config.autoAckEnabled ? kAutoAckOn : kAutoAckOff;
    // Tested before timeCode, which would silently turn an enabled index of -1 into code 0.
    if (config.autoAckEnabled && !isListIndex(config.autoAckTime, AutoAckTimeList::kCount)) {
        return {PackRefusal::AutoAckTimeNotSelected, 0};
    }
    at(block, kAutoAckTime) = timeCode(config.autoAckEnabled, config.autoAckTime);

    // Integer division drops any remainder: 500 ms gives 50, and so does 505. The byte can hold at
    // most 2550 ms.
    at(block, kFlashCode) = static_cast<std::uint8_t>(config.flashingRate / kFlashCodeUnitMs);
    at(block, kPointCount) = config.pointCount;
    at(block, kFiller) = kFillerValue;

    for (int n = 1; n <= kInputCount; ++n) {
        const int delay = config.input(n).delay;
        // A delay with nothing selected has no byte the panel understands.
        if (!isListIndex(delay, InputDelayList::kCount)) {
            return {PackRefusal::DelayNotSelected, n};
        }
        // A delay is sent as the bare list index, without the + 1 of the time codes; input 1 lands
        // in B47, input 64 in B110.
        at(block, kWriteDelays + static_cast<std::size_t>(n - 1)) =
            static_cast<std::uint8_t>(delay);
    }

    at(block, kWriteRingbackFlag) = config.ringbackEnabled ? kRingbackOn : kRingbackOff;
    if (config.ringbackEnabled && !isListIndex(config.ringbackTime, RingbackTimeList::kCount)) {
        return {PackRefusal::RingbackTimeNotSelected, 0};
    }
    at(block, kWriteRingbackTime) = timeCode(config.ringbackEnabled, config.ringbackTime);
    return {};
}

std::string refusalReason(const PackResult& result) {
    switch (result.refusal) {
        case PackRefusal::AutoAckTimeNotSelected:
            return "Auto acknowledge is on with no time selected.";
        case PackRefusal::DelayNotSelected:
            return "INPUT " + std::to_string(result.input) + " has no input delay selected.";
        case PackRefusal::RingbackTimeNotSelected:
            return "Ringback is on with no time selected.";
        case PackRefusal::None:
            break;
    }
    return {};
}

}  // namespace ornak
