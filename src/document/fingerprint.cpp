// The fingerprint is taken over the very bytes a write sends, so a configuration that packs
// to the same block has the same fingerprint, and one that cannot be written has none.

#include "document/fingerprint.h"

#include "document/reason_text.h"
#include "protocol/address.h"
#include "protocol/block_layout.h"
#include "protocol/block_fingerprint.h"

namespace ornak {

BlockToWrite blockToWrite(const PanelConfig& config) {
    BlockToWrite result;
    ConfigBlock block{};
    const PackResult packed = PackConfig(config, block);
    if (!packed.ok()) {
        result.reason = refusalReason(packed);
        return result;
    }
    const std::optional<std::uint8_t> address = AddressByteFromText(config.currentAddress);
    if (!address) {
        result.reason = "The current address " + quotedForReason(config.currentAddress) +
                        " cannot be sent: a bus address is 0 to 255.";
        return result;
    }
    block[layout::kAddress - 1] = *address;
    result.block = block;
    return result;
}

std::string fingerprintOf(const ConfigBlock& block) {
    return fingerprintText(block);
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

}  // namespace ornak
