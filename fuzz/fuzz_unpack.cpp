// Applies arbitrary read data to a bare configuration and checks that every field ends with a
// value the editor can show and the panel can take, exactly as the read rules give it, and
// that packing the result never fails in any way but the two refusals of an unselected time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/panel_config.h"
#include "protocol/config_block.h"
#include "protocol/config_target.h"
#include "protocol/unpack.h"

namespace {

using ornak::ConfigBlock;
using ornak::PanelConfig;
using ornak::ReadData;
using ornak::fuzz::Input;

// Positions in the read data R and the write block B, counted from 1.
constexpr std::size_t kRAutoAckFlag = 41;
constexpr std::size_t kRAutoAckCode = 42;
constexpr std::size_t kRFlashCode = 43;
constexpr std::size_t kRPointCount = 44;
constexpr std::size_t kRFirstDelay = 46;
constexpr std::size_t kRRingbackFlag = 110;
constexpr std::size_t kRRingbackCode = 111;
constexpr std::size_t kBFirstDelay = 47;

constexpr std::array<std::uint8_t, 8> kFlashCodes = {12, 25, 37, 50, 62, 75, 87, 100};

// An index of a list of count entries, or -1; zero gives index 0.
int indexOrNone(std::uint8_t b, int count) {
    const int i = b % (count + 1);
    return i == count ? -1 : i;
}

// A valid configuration to start from, chosen by the fuzzer, so that the rules that leave a
// field as it was are checked against more than the defaults. Times and delays may be -1, as a
// user can leave them.
PanelConfig startConfig(Input& in) {
    PanelConfig c;
    for (auto& s : c.inputs) {
        const std::uint8_t bits = in.byte();
        s.inputType = (bits & 1U) != 0 ? ornak::InputType::NC : ornak::InputType::NO;
        s.faultType = (bits & 2U) != 0 ? ornak::FaultType::Auto : ornak::FaultType::Manual;
        s.outputType = (bits & 4U) != 0 ? ornak::OutputType::Bell : ornak::OutputType::Buzzer;
        s.outputBoth = (bits & 8U) != 0 ? ornak::OutputBoth::Both : ornak::OutputBoth::Single;
        s.faultIndicator =
            (bits & 16U) != 0 ? ornak::FaultIndicator::Indicator : ornak::FaultIndicator::Fault;
        s.delay = indexOrNone(in.byte(), 13);
    }
    c.pointCount = ornak::kPointCounts[in.byte() % ornak::kPointCounts.size()];
    c.flashingRate = ornak::kFlashingRates[in.byte() % ornak::kFlashingRates.size()];
    const std::uint8_t flags = in.byte();
    c.autoAckEnabled = (flags & 1U) != 0;
    c.ringbackEnabled = (flags & 2U) != 0;
    c.autoAckTime = indexOrNone(in.byte(), 240);
    c.ringbackTime = indexOrNone(in.byte(), 120);
    c.commonDelay = indexOrNone(in.byte(), 13);
    c.newAddress = in.textUntil(0);
    c.currentAddress = in.rest();
    return c;
}

int expectedTimeIndex(std::uint8_t code, int listCount) {
    if (code >= 1 && code <= listCount && code < 240) {
        return code - 1;
    }
    return -1;
}

void checkFields(const PanelConfig& start, std::uint8_t address, const ReadData& r,
                 const PanelConfig& c) {
    auto R = [&r](std::size_t k) { return r[k - 1]; };
    auto bit = [&r](std::size_t first, int n) {
        return (r[first - 1 + static_cast<std::size_t>(n - 1) / 8] >> ((n - 1) % 8) & 1U) != 0;
    };

    FUZZ_CHECK(c.currentAddress == std::to_string(address));
    FUZZ_CHECK(c.newAddress == start.newAddress);
    FUZZ_CHECK(c.commonDelay == start.commonDelay);

    for (int n = 1; n <= ornak::kInputCount; ++n) {
        const ornak::InputSetting& s = c.input(n);
        FUZZ_CHECK((s.inputType == ornak::InputType::NO) == bit(1, n));
        FUZZ_CHECK((s.faultType == ornak::FaultType::Manual) == bit(9, n));
        FUZZ_CHECK((s.outputType == ornak::OutputType::Buzzer) == bit(17, n));
        FUZZ_CHECK((s.outputBoth == ornak::OutputBoth::Single) == bit(25, n));
        FUZZ_CHECK((s.faultIndicator == ornak::FaultIndicator::Fault) == bit(33, n));
        const std::uint8_t delay = R(kRFirstDelay + static_cast<std::size_t>(n - 1));
        FUZZ_CHECK(s.delay >= 0 && s.delay <= 12);
        FUZZ_CHECK(s.delay == (delay <= 12 ? delay : 0));
    }

    FUZZ_CHECK(c.autoAckTime >= -1 && c.autoAckTime <= 239);
    FUZZ_CHECK(c.ringbackTime >= -1 && c.ringbackTime <= 119);
    FUZZ_CHECK(ornak::isPointCount(c.pointCount));
    FUZZ_CHECK(ornak::isFlashingRate(c.flashingRate));

    bool autoAck = start.autoAckEnabled;
    if (R(kRAutoAckFlag) == 0x0F) {
        autoAck = true;
    } else if (R(kRAutoAckFlag) == 0xF0) {
        autoAck = false;
    }
    if (R(kRAutoAckCode) == 0) {
        autoAck = false;
    }
    FUZZ_CHECK(c.autoAckEnabled == autoAck);
    FUZZ_CHECK(c.autoAckTime == expectedTimeIndex(R(kRAutoAckCode), 240));

    int rate = start.flashingRate;
    for (std::size_t i = 0; i < kFlashCodes.size(); ++i) {
        if (R(kRFlashCode) == kFlashCodes[i]) {
            rate = ornak::kFlashingRates[i];
        }
    }
    FUZZ_CHECK(c.flashingRate == rate);
    FUZZ_CHECK(c.pointCount ==
               (ornak::isPointCount(R(kRPointCount)) ? R(kRPointCount) : start.pointCount));

    bool ringback = start.ringbackEnabled;
    if (R(kRRingbackFlag) == 1) {
        ringback = true;
    } else if (R(kRRingbackFlag) == 0) {
        ringback = false;
    }
    const std::uint8_t ringbackCode = R(kRRingbackCode);
    if (ringbackCode == 0) {
        ringback = false;
    }
    FUZZ_CHECK(c.ringbackEnabled == ringback);
    // 121 to 239 name no entry of the ringback list: nothing is selected for them either.
    FUZZ_CHECK(c.ringbackTime == expectedTimeIndex(ringbackCode, 120));
}

std::uint8_t expectedTimeCode(bool enabled, int index) {
    if (enabled) {
        return static_cast<std::uint8_t>(index + 1);
    }
    return index == 0 ? 1 : 0;
}

// Packing what a read produced gives the read bytes back wherever the read kept them.
void checkPack(const ReadData& r, const PanelConfig& c) {
    ConfigBlock b{};
    const ornak::PackResult result = ornak::PackConfig(c, b);
    const bool autoAckTimeMissing = c.autoAckEnabled && c.autoAckTime == -1;
    const bool timeMissing = autoAckTimeMissing || (c.ringbackEnabled && c.ringbackTime == -1);
    if (!result.ok()) {
        FUZZ_CHECK(timeMissing);
        FUZZ_CHECK(result.refusal == (autoAckTimeMissing
                                          ? ornak::PackRefusal::AutoAckTimeNotSelected
                                          : ornak::PackRefusal::RingbackTimeNotSelected));
        return;
    }
    FUZZ_CHECK(!timeMissing);
    auto B = [&b](std::size_t k) { return b[k - 1]; };
    for (std::size_t k = 1; k <= 40; ++k) {
        FUZZ_CHECK(B(k) == r[k - 1]);
    }
    FUZZ_CHECK(B(41) == (c.autoAckEnabled ? 0x0F : 0xF0));
    FUZZ_CHECK(B(42) == expectedTimeCode(c.autoAckEnabled, c.autoAckTime));
    FUZZ_CHECK(B(43) == c.flashingRate / 10);
    FUZZ_CHECK(B(44) == c.pointCount);
    FUZZ_CHECK(B(45) == 0xF0);
    for (int n = 1; n <= ornak::kInputCount; ++n) {
        FUZZ_CHECK(B(kBFirstDelay + static_cast<std::size_t>(n - 1)) == c.input(n).delay);
    }
    FUZZ_CHECK(B(111) == (c.ringbackEnabled ? 1 : 0));
    FUZZ_CHECK(B(112) == expectedTimeCode(c.ringbackEnabled, c.ringbackTime));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t address = in.byte();
    ReadData r{};
    for (auto& value : r) {
        value = in.byte();
    }
    const PanelConfig start = startConfig(in);

    PanelConfig config = start;
    ornak::PanelConfigTarget target(config);
    ornak::UnpackConfig(address, r, target);
    checkFields(start, address, r, config);
    checkPack(r, config);

    // A second read of the same data finds nothing left to change.
    PanelConfig again = config;
    ornak::PanelConfigTarget againTarget(again);
    ornak::UnpackConfig(address, r, againTarget);
    FUZZ_CHECK(again == config);
    return 0;
}
