/*
 * Holds a panel configuration in two places and joins them on request. Values for one input's five
 * settings go through setOnRow to that input's row, whose rules may change other settings of the
 * row too; panel-wide values and delays go straight into m_config. The two time features share one
 * pair of helpers, told apart by member pointers to their flag and selection.
 */
#include "rules/editor_config.h"

#include "model/value_lists.h"

namespace ornak {

namespace {

// An index outside the list drops the earlier selection, whereas a rate or count that fails its
// check leaves the old value standing.
int listIndexOrNone(int index, int count) {
    return isListIndex(index, count) ? index : -1;
}

}  // namespace

PanelConfig EditorConfig::snapshot() const {
    PanelConfig config = m_config;
    for (int n = 1; n <= kInputCount; ++n) {
        // The copy's own five settings are stale, since the setters write them only to the rows;
        // the delay already in the copy stays.
        row(n).state().copySettingsTo(config.input(n));
    }
    return config;
}

template <typename Value>
void EditorConfig::setOnRow(int input, void (InputRowRules::*setter)(Value), Value value) {
    // Checked before row() is called, because its at() throws for input 0 or 65.
    if (input >= 1 && input <= kInputCount) {
        (row(input).*setter)(value);
    }
}

void EditorConfig::setCurrentAddress(const std::string& text) {
    m_config.currentAddress = text;
}

void EditorConfig::setInputType(int input, InputType value) {
    setOnRow(input, &InputRowRules::setInputType, value);
}

void EditorConfig::setFaultType(int input, FaultType value) {
    setOnRow(input, &InputRowRules::setFaultType, value);
}

void EditorConfig::setOutputType(int input, OutputType value) {
    setOnRow(input, &InputRowRules::setOutputType, value);
}

void EditorConfig::setOutputBoth(int input, OutputBoth value) {
    setOnRow(input, &InputRowRules::setOutputBoth, value);
}

void EditorConfig::setFaultIndicator(int input, FaultIndicator value) {
    setOnRow(input, &InputRowRules::setFaultIndicator, value);
}

// A box set by code runs its handling when its state changes; an unticked box clears the
// selection of its time list, ticking it selects nothing.
void EditorConfig::setTimeEnabled(TimeFields fields, bool enabled) {
    if (m_config.*fields.enabled != enabled) {
        m_config.*fields.enabled = enabled;
        runTimeHandler(fields);
    }
}

void EditorConfig::runTimeHandler(TimeFields fields) {
    if (!(m_config.*fields.enabled)) {
        m_config.*fields.time = -1;
    }
}

void EditorConfig::setAutoAckEnabled(bool enabled) {
    setTimeEnabled(kAutoAckFields, enabled);
}

// Runs even when the flag has not changed: with the box unticked, a time set to 3 since then goes
// back to -1.
void EditorConfig::runAutoAckHandler() {
    runTimeHandler(kAutoAckFields);
}

void EditorConfig::setAutoAckTime(int index) {
    m_config.autoAckTime = listIndexOrNone(index, AutoAckTimeList::kCount);
}

void EditorConfig::setFlashingRate(int milliseconds) {
    if (isFlashingRate(milliseconds)) {
        m_config.flashingRate = milliseconds;
    }
}

void EditorConfig::setPointCount(int count) {
    if (isPointCount(count)) {
        m_config.pointCount = static_cast<std::uint8_t>(count);
    }
}

void EditorConfig::setDelay(int input, int index) {
    if (input >= 1 && input <= kInputCount) {
        m_config.input(input).delay = listIndexOrNone(index, InputDelayList::kCount);
    }
}

void EditorConfig::setRingbackEnabled(bool enabled) {
    setTimeEnabled(kRingbackFields, enabled);
}

void EditorConfig::runRingbackHandler() {
    runTimeHandler(kRingbackFields);
}

void EditorConfig::setRingbackTime(int index) {
    m_config.ringbackTime = listIndexOrNone(index, RingbackTimeList::kCount);
}

}  // namespace ornak
