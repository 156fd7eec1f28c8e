#pragma once
// The fingerprint of a configuration: the CRC-16 of the 112-byte block that a write of it
// sends, as four upper-case hex digits ("B457"). It identifies what a panel was given.

#include <cstdint>
#include <optional>
#include <string>

#include "model/panel_config.h"
#include "protocol/config_block.h"

namespace ornak {

// The block exactly as the three write frames carry it, B46 (the address byte) included, or
// the reason why the configuration cannot be written.
struct BlockToWrite {
    std::optional<ConfigBlock> block;
    std::string reason;  // when block is empty: "INPUT 5 has no input delay selected.", ...

    bool ok() const { return block.has_value(); }
};
BlockToWrite blockToWrite(const PanelConfig& config);

// Why a write cannot go to the current address text (one BusAddressFromText refuses):
// "The current address " 7" cannot be sent: a bus address is ...".
std::string currentAddressRefusal(const std::string& address);

struct Fingerprint {
    std::string text;    // four upper-case hex digits of the CRC's value, high byte first
    std::string reason;  // when text is empty: why the configuration has none

    bool ok() const { return !text.empty(); }
};
Fingerprint fingerprintOf(const PanelConfig& config);
// The fingerprint as it is shown wherever one is named: its four hex digits, or
// "none: <reason>" for a configuration that has none.
std::string shownFingerprint(const Fingerprint& fingerprint);
// The fingerprint of a block that was or will be written.
std::string fingerprintOf(const ConfigBlock& block);
// The fingerprint of what a panel holds: of the block a write would send, taken byte for byte
// from its read data, with the address it replied with as B46. A panel that holds exactly what
// a file writes has the file's fingerprint, whatever a read of it would make of the settings
// that have no effect in their row's mode.
std::string panelFingerprint(std::uint8_t replyAddress, const ReadData& data);

}  // namespace ornak
