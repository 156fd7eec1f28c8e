#pragma once
// A frame or reply as it travels on the serial line: one element per byte, every value 0 to 255.

#include <cstdint>
#include <vector>

namespace ornak {

using Bytes = std::vector<std::uint8_t>;

}  // namespace ornak
