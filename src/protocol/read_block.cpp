#include "protocol/read_block.h"

#include <algorithm>

#include "protocol/block_layout.h"

namespace ornak {

ConfigBlock blockOfReadData(std::uint8_t address, const ReadData& data) {
    using namespace layout;
    ConfigBlock block{};
    // R1 to R45 stand where B1 to B45 stand; after the address byte, R(k - 1) is Bk.
    const auto beforeAddress = static_cast<std::ptrdiff_t>(kAddress - 1);
    const auto afterAddress = static_cast<std::ptrdiff_t>(kConfigBlockLength - kAddress);
    std::copy_n(data.begin(), beforeAddress, block.begin());
    block[kAddress - 1] = address;
    std::copy_n(data.begin() + beforeAddress, afterAddress, block.begin() + beforeAddress + 1);
    return block;
}

}  // namespace ornak
