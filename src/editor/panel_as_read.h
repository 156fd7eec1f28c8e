#pragma once
// What a panel holds, as a comparison with it takes it: its reply read into a newly started
// editor, exactly as a read saves it to a file, so that a file just read from a panel compares
// equal to that panel whatever the file held before.

#include <cstdint>

#include "model/panel_config.h"
#include "protocol/config_block.h"

namespace ornak {

// The panel's configuration; the editor's own fields that no panel holds (the new address and
// the common delay) are taken from ours.
PanelConfig panelAsRead(std::uint8_t replyAddress, const ReadData& data, const PanelConfig& ours);

}  // namespace ornak
