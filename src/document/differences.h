#pragma once
// What differs between two configurations, setting by setting, as texts a person reads: for
// comparing the window with a file or a panel, and for checking a write against what the
// panel reads back.

#include <string>
#include <string_view>
#include <vector>

#include "model/panel_config.h"
#include "protocol/config_block.h"

namespace ornak {

// The settings in the order their differences are listed: the panel-wide ones as the window
// shows them from left to right, then the block's filler byte (a read-back only), then for
// each input from 1 to 64 its settings in the order of the file's columns.
enum class Setting {
    PointCount,
    AutoAck,
    AutoAckTime,
    FlashRate,
    CurrentAddress,
    NewAddress,
    CommonDelay,
    Ringback,
    RingbackTime,
    Filler,
    Contact,
    Reset,
    Sounder,
    Use,
    Mode,
    Delay,
};

// "Point count", "Auto acknowledge time", "Sounder use", "Delay", ...
std::string_view settingName(Setting setting);

struct Difference {
    int input = 0;  // 1 to 64 for an input's setting, 0 for a panel-wide one
    Setting setting = Setting::PointCount;
    // The value in the first and in the second configuration: "AUTO", "1.2 s", "15 s",
    // "3 min", "250 ms", "on", "off", "none" (a list with nothing selected) ...
    std::string first;
    std::string second;

    bool operator==(const Difference& other) const;
    bool operator!=(const Difference& other) const { return !(*this == other); }
};

// Every setting whose value differs, in the order of Setting, input by input. All fields
// count, the window's own (new address, common delay) included; to compare with a panel,
// unpack its reply onto a copy of the window's configuration, which keeps those two.
std::vector<Difference> differences(const PanelConfig& first, const PanelConfig& second);

// A configuration against what a panel holds, as the panel acts on them: the editor's own
// fields (new address, common delay) are not compared, a time only where either side switches
// its feature on, and an input's setting only where either side's mode gives it an effect: the
// sounder is without effect under BOTH and under INDICATOR, reset mode and sounder use under
// INDICATOR. The panel's side is what a read of it gives (a read cascades through the rows'
// couplings, which may reset a setting that has no effect), so a file read from a panel
// compares equal to that panel.
std::vector<Difference> panelDifferences(const PanelConfig& ours, const PanelConfig& panel);

// A verified write: the written block (B1 to B112) against the read data (R1 to R113) that
// the panel sent back. Every block byte the read returns is compared: all but the address
// byte B46, which has no place in the read data (R45 is B45, R46 is B47). The bytes are turned
// into the settings they encode ("first" written, "second" the panel's); bytes that name no
// value read as "code 13" or "byte 0x55". A time counts even while its feature is off on both
// sides, since a panel that stores it changed has not stored what was sent; R112 and R113
// stand for no block byte and are not compared.
std::vector<Difference> verifyDifferences(const ConfigBlock& written, const ReadData& panel);

}  // namespace ornak
