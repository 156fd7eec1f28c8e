#pragma once
// The command line of ornak-panel-sim: the panel's behaviour plus how it meets the line
// (device link, pacing, pauses and noise that only make sense with a clock).

#include <optional>
#include <string>
#include <vector>

#include "panel-sim/panel_sim.h"

namespace ornak::sim {

inline constexpr const char* kSimProgram = "ornak-panel-sim";

struct SimOptions {
    PanelBehaviour panel;
    std::string linkPath;  // a symlink to the pseudo-terminal; none when empty
    bool pacing = true;    // answers leave at 9600 baud, about 1.04 ms a byte
    int splitReplyMs = 0;  // pause in the middle of every answer; 0 for none
    bool answerTwice = false;
    int twiceGapMs = 0;            // pause before the second copy
    std::size_t garbageBytes = 0;  // random bytes sent after every answer
    int garbageGapMs = 700;        // pause between the answer and those bytes
    double floodSeconds = 0;       // random bytes at line rate from the first byte received
    std::string statePath;         // the held block as hex, rewritten after every change
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options;
    std::string error;  // why options is empty
};

// args excludes the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usageText();

}  // namespace ornak::sim
