#pragma once
// The 112 bytes B1 to B112 that carry a configuration to the panel in the three write frames,
// and the 113 bytes R1 to R113 of read data that a read reply brings back.

#include <array>
#include <cstdint>
#include <string>

#include "model/panel_config.h"

namespace ornak {

constexpr std::size_t kConfigBlockLength = 112;
constexpr std::size_t kReadDataLength = 113;

// Element k - 1 holds Bk. B46 (the address) is filled when write frame 1 is built.
using ConfigBlock = std::array<std::uint8_t, kConfigBlockLength>;
// Element k - 1 holds Rk.
using ReadData = std::array<std::uint8_t, kReadDataLength>;

// What a configuration that cannot be sent lacks, so that the refusal can say it without
// checking the configuration again.
enum class PackRefusal {
    None,
    AutoAckTimeNotSelected,   // auto-acknowledge on with no time selected
    DelayNotSelected,         // an input with no delay selected; input says which
    RingbackTimeNotSelected,  // ringback on with no time selected
};

struct PackResult {
    PackRefusal refusal = PackRefusal::None;
    int input = 0;  // 1 to 64 for DelayNotSelected
    bool ok() const { return refusal == PackRefusal::None; }
};

// Checks config and fills B1 to B45 and B47 to B112 (B46 is left 0). On a refusal the block
// must not be sent; the caller shows "Please Select Time Delay". The checks run in the order of
// the bytes: auto-acknowledge time, then the input delays (lowest input first), then ringback,
// so one refusal is reported however many faults the configuration has.
PackResult PackConfig(const PanelConfig& config, ConfigBlock& block);

// What a refused configuration lacks, for a person: "INPUT 5 has no input delay selected.",
// "Auto acknowledge is on with no time selected.", "Ringback is on with no time selected.";
// empty for a configuration that was not refused.
std::string refusalReason(const PackResult& result);

// The time code of B42 / B112: index + 1 when the flag is on; when off, 1 for index 0, else 0.
std::uint8_t timeCode(bool enabled, int index);

}  // namespace ornak
