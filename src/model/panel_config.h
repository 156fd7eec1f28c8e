#pragma once
// The one configuration record that the editor shows, writes to the panel and reads back: the
// panel-wide settings plus all 64 inputs. A new PanelConfig holds the defaults of a new panel.

#include <array>
#include <cstdint>
#include <string>

#include "model/input_setting.h"

namespace ornak {

constexpr int kInputCount = 64;
// Whether n numbers one of the inputs, 1 to 64.
constexpr bool isInputNumber(int n) { return n >= 1 && n <= kInputCount; }

// The point counts a panel can be fitted with, and the flashing rates it offers (ms).
constexpr std::array<std::uint8_t, 7> kPointCounts = {16, 24, 32, 40, 48, 56, 64};
constexpr std::array<int, 8> kFlashingRates = {125, 250, 375, 500, 625, 750, 875, 1000};

bool isPointCount(int count);
bool isFlashingRate(int milliseconds);

struct PanelConfig {
    // Input n (1 to 64) is inputs[n - 1]. All 64 always exist and travel in every transfer,
    // whatever the point count says.
    std::array<InputSetting, kInputCount> inputs{};
    std::uint8_t pointCount = 16;
    int flashingRate = 250;
    bool autoAckEnabled = false;
    int autoAckTime = 0;  // index into AutoAckTimeList, -1 for none
    bool ringbackEnabled = false;
    int ringbackTime = 0;  // index into RingbackTimeList, -1 for none
    int commonDelay = 0;   // index into InputDelayList, -1 for none; never sent to the panel
    std::string currentAddress = "1";
    std::string newAddress = "1";

    InputSetting& input(int number) { return inputs.at(static_cast<std::size_t>(number - 1)); }
    const InputSetting& input(int number) const {
        return inputs.at(static_cast<std::size_t>(number - 1));
    }

    bool operator==(const PanelConfig& other) const;
    bool operator!=(const PanelConfig& other) const { return !(*this == other); }
};

}  // namespace ornak
