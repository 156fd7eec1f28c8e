#pragma once
// The fingerprint of a block that was or will be written: the CRC-16 of its 112 bytes as four
// upper-case hex digits, high byte first ("B457"). It identifies what a panel was given.

#include <string>

#include "protocol/config_block.h"

namespace ornak {

std::string fingerprintText(const ConfigBlock& block);

}  // namespace ornak
