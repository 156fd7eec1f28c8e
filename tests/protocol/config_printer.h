#pragma once
// Prints a PanelConfig in a test failure as its fields, not as a dump of raw bytes.

#include <ostream>

#include "model/panel_config.h"

namespace ornak {

inline void PrintTo(const PanelConfig& c, std::ostream* os) {
    *os << "{address \"" << c.currentAddress << "\" new \"" << c.newAddress << "\" points "
        << int{c.pointCount} << " flash " << c.flashingRate << " autoAck "
        << (c.autoAckEnabled ? "on " : "off ") << c.autoAckTime << " ringback "
        << (c.ringbackEnabled ? "on " : "off ") << c.ringbackTime << " common " << c.commonDelay
        << "\n inputs:";
    for (int n = 1; n <= kInputCount; ++n) {
        const InputSetting& s = c.input(n);
        *os << (n % 4 == 1 ? "\n " : "  ") << n << ' ' << toText(s.inputType) << '/'
            << toText(s.faultType) << '/' << toText(s.outputType) << '/' << toText(s.outputBoth)
            << '/' << toText(s.faultIndicator) << '/' << s.delay;
    }
    *os << "}";
}

}  // namespace ornak
