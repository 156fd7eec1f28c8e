#pragma once
// The block a panel holds, as a write would send it, from the read data of its reply.

#include <cstdint>

#include "protocol/config_block.h"

namespace ornak {

// B1 to B45 are R1 to R45 and B47 to B112 are R46 to R111, each byte as the panel returned it.
// B46, the address byte, has no place in the read data: it is address, the address the panel
// replied with (which a read makes the current address) or the one a write used.
ConfigBlock blockOfReadData(std::uint8_t address, const ReadData& data);

}  // namespace ornak
