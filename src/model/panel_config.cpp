/*
 * Tests single settings for membership in the header's fixed lists and compares two whole
 * configurations field by field.
 */
#include "model/panel_config.h"

#include <algorithm>

namespace ornak {

// Membership, not a range: 20 lies between 16 and 24 yet is refused.
bool isPointCount(int count) {
    return std::find(kPointCounts.begin(), kPointCounts.end(), count) != kPointCounts.end();
}

bool isFlashingRate(int milliseconds) {
    return std::find(kFlashingRates.begin(), kFlashingRates.end(), milliseconds) !=
           kFlashingRates.end();
}

// Differing only in commonDelay still makes two configurations unequal. A new field must be added
// here, or changes to it go unnoticed.
bool PanelConfig::operator==(const PanelConfig& other) const {
    return inputs == other.inputs && pointCount == other.pointCount &&
           flashingRate == other.flashingRate && autoAckEnabled == other.autoAckEnabled &&
           autoAckTime == other.autoAckTime && ringbackEnabled == other.ringbackEnabled &&
           ringbackTime == other.ringbackTime && commonDelay == other.commonDelay &&
           currentAddress == other.currentAddress && newAddress == other.newAddress;
}

}  // namespace ornak
