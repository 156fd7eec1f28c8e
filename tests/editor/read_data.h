#pragma once
// Read data for the editor's tests: R1 to R113 of a panel, element k - 1 holding Rk.

#include "protocol/config_block.h"

namespace ornak::testing {

// A panel holding a new configuration.
inline ReadData newPanelData() {
    ReadData r{};
    for (int k = 1; k <= 40; ++k) {
        r[k - 1] = 0xFF;
    }
    r[41 - 1] = 0xF0;
    r[42 - 1] = 0x01;
    r[43 - 1] = 0x19;
    r[44 - 1] = 0x10;
    r[45 - 1] = 0xF0;
    r[111 - 1] = 0x01;
    return r;
}

}  // namespace ornak::testing
