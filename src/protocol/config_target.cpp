/*
 * Stores each value directly in the PanelConfig handed to the constructor, which is held by
 * reference and must outlive the target. The setters do not depend on one another, so they may run
 * in any order. Nothing is range-checked: an index of -1 is kept as it is, and PackConfig refuses
 * it later where a selection is required.
 */
#include "protocol/config_target.h"

namespace ornak {

void PanelConfigTarget::setCurrentAddress(const std::string& text) {
    m_config.currentAddress = text;
}
void PanelConfigTarget::setInputType(int input, InputType value) {
    m_config.input(input).inputType = value;
}
void PanelConfigTarget::setFaultType(int input, FaultType value) {
    m_config.input(input).faultType = value;
}
void PanelConfigTarget::setOutputType(int input, OutputType value) {
    m_config.input(input).outputType = value;
}
void PanelConfigTarget::setOutputBoth(int input, OutputBoth value) {
    m_config.input(input).outputBoth = value;
}
void PanelConfigTarget::setFaultIndicator(int input, FaultIndicator value) {
    m_config.input(input).faultIndicator = value;
}
void PanelConfigTarget::setAutoAckEnabled(bool enabled) {
    m_config.autoAckEnabled = enabled;
}
void PanelConfigTarget::setAutoAckTime(int index) {
    m_config.autoAckTime = index;
}
void PanelConfigTarget::setFlashingRate(int milliseconds) {
    m_config.flashingRate = milliseconds;
}
void PanelConfigTarget::setPointCount(int count) {
    // Narrowed to one byte, so the count must be 0 to 255; 256 would be stored as 0.
    m_config.pointCount = static_cast<std::uint8_t>(count);
}
void PanelConfigTarget::setDelay(int input, int index) {
    m_config.input(input).delay = index;
}
void PanelConfigTarget::setRingbackEnabled(bool enabled) {
    m_config.ringbackEnabled = enabled;
}
void PanelConfigTarget::setRingbackTime(int index) {
    m_config.ringbackTime = index;
}

}  // namespace ornak
