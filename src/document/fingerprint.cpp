// The fingerprint is taken over the very bytes a write sends, so a configuration that packs
// to the same block has the same fingerprint, and one that cannot be written has none.

#include "document/fingerprint.h"

#include <cstdio>

#include "document/reason_text.h"
#include "model/value_lists.h"
#include "protocol/address.h"
#include "protocol/block_layout.h"
#include "protocol/crc.h"

namespace ornak {

BlockToWrite blockToWrite(const PanelConfig& config) {
    BlockToWrite result;
    ConfigBlock block{};
    const PackResult packed = PackConfig(config, block);
    if (!packed.ok()) {
        if (packed.refusal == PackRefusal::DelayNotSelected) {
            result.reason = "Input " + std::to_string(packed.input) + " has no delay selected.";
        } else if (config.autoAckEnabled &&
                   !isListIndex(config.autoAckTime, AutoAckTimeList::kCount)) {
            result.reason = "Auto acknowledge is on with no time selected.";
        } else {
            result.reason = "Ringback is on with no time selected.";
        }
        return result;
    }
    // Only an address the window's box would take: a write to any other text is refused, or
    // could never be acknowledged.
    const std::optional<std::uint8_t> address = BusAddressFromText(config.currentAddress);
    if (!address) {
        result.reason = currentAddressRefusal(config.currentAddress);
        return result;
    }
    block[layout::kAddress - 1] = *address;
    result.block = block;
    return result;
}

std::string fingerprintOf(const ConfigBlock& block) {
    const Bytes bytes(block.begin(), block.end());
    const Crc crc = CalcCRC(bytes, static_cast<std::int16_t>(bytes.size()));
    char text[5];
    std::snprintf(text, sizeof text, "%02X%02X", crc.CrcHi, crc.CrcLo);
    return text;
}

Fingerprint fingerprintOf(const PanelConfig& config) {
    const BlockToWrite written = blockToWrite(config);
    if (!written.ok()) {
        return {{}, written.reason};
    }
    return {fingerprintOf(*written.block), {}};
}

std::string currentAddressRefusal(const std::string& address) {
    return "The current address " + quotedForReason(address) +
           " cannot be sent: a bus address is a whole number from 0 to 255 in plain digits.";
}

}  // namespace ornak
