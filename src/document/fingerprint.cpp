// The fingerprint is taken over the very bytes a write sends, so a configuration that packs
// to the same block has the same fingerprint, and one that cannot be written has none.

#include "document/fingerprint.h"

#include "protocol/quoted_text.h"
#include "protocol/address.h"
#include "protocol/block_fingerprint.h"
#include "protocol/block_layout.h"
#include "protocol/read_block.h"

namespace ornak {

BlockToWrite blockToWrite(const PanelConfig& config) {
    BlockToWrite result;
    ConfigBlock block{};
    const PackResult packed = PackConfig(config, block);
    if (!packed.ok()) {
        result.reason = refusalReason(packed);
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
    return fingerprintText(block);
}

std::string panelFingerprint(std::uint8_t replyAddress, const ReadData& data) {
    return fingerprintOf(blockOfReadData(replyAddress, data));
}

Fingerprint fingerprintOf(const PanelConfig& config) {
    const BlockToWrite written = blockToWrite(config);
    if (!written.ok()) {
        return {{}, written.reason};
    }
    return {fingerprintOf(*written.block), {}};
}

std::string shownFingerprint(const Fingerprint& fingerprint) {
    return fingerprint.ok() ? fingerprint.text : "none: " + fingerprint.reason;
}

std::string currentAddressRefusal(const std::string& address) {
    return "The current address " + quotedForReason(address) +
           " cannot be sent: a bus address is a whole number from 0 to 255 in plain digits.";
}

}  // namespace ornak
