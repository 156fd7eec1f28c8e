#pragma once
// Applying the read data of a read reply to the owner of the configuration.

#include <cstdint>

#include "protocol/config_block.h"
#include "protocol/config_target.h"

namespace ornak {

// Writes the fields in this order: current address; all 64 InputType, then FaultType,
// OutputType, OutputBoth, Fault_Indicator; auto-acknowledge flag and time; flashing rate;
// point count; the 64 delays; ringback flag and time. Out-of-range bytes never stop it.
void UnpackConfig(std::uint8_t replyAddress, const ReadData& data, ConfigTarget& target);

}  // namespace ornak
