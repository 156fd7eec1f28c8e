// A window's configuration without a window: every change goes through the editor's rules, and
// the unit labels follow their boxes' handling as in the window.

#include "cli/window_config.h"

namespace ornak::cli {

// The new address, the common delay and both label states are kept beside the editor's rules,
// because document() writes them back from these members and not from the rules' snapshot.
WindowConfig::WindowConfig(const Document& document)
    : m_newAddress(document.config.newAddress),
      m_commonDelay(document.config.commonDelay),
      m_secondLabelEnabled(document.editor.secondLabelEnabled),
      m_minuteLabelEnabled(document.editor.minuteLabelEnabled) {
    const PanelConfig& c = document.config;
    setCurrentAddress(c.currentAddress);
    for (int n = 1; n <= kInputCount; ++n) {
        const InputSetting& input = c.input(n);
        // Inputs count from 1 and rows from 0, so input 64 takes rows[63].
        const RowControls& enabled = document.editor.rows[static_cast<std::size_t>(n - 1)];
        // The enabled states are passed in from the document, so a row comes back as it was saved
        // even where its values alone would give other states.
        m_editor.row(n).restore(InputRowState::of(input, enabled.resetEnabled, enabled.bothEnabled,
                                                  enabled.sounderEnabled));
        m_editor.setDelay(n, input.delay);
    }
    // Set on the rules directly: a box ticked from a new window selects nothing, and the time
    // is set after it; the labels come from the document, not from the boxes' handling.
    m_editor.setAutoAckEnabled(c.autoAckEnabled);
    m_editor.setAutoAckTime(c.autoAckTime);
    m_editor.setRingbackEnabled(c.ringbackEnabled);
    m_editor.setRingbackTime(c.ringbackTime);
    m_editor.setFlashingRate(c.flashingRate);
    m_editor.setPointCount(c.pointCount);
}

// The snapshot must come first: it fills the whole config, and the address and delay fields kept
// here then replace what it put there. Assigned earlier, they would be lost.
Document WindowConfig::document() const {
    Document d;
    d.config = m_editor.snapshot();
    d.config.currentAddress = m_currentAddress;
    d.config.newAddress = m_newAddress;
    d.config.commonDelay = m_commonDelay;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputRowState& row = m_editor.row(n).state();
        d.editor.rows[static_cast<std::size_t>(n - 1)] = {row.resetEnabled, row.bothEnabled,
                                                          row.sounderEnabled};
    }
    d.editor.secondLabelEnabled = m_secondLabelEnabled;
    d.editor.minuteLabelEnabled = m_minuteLabelEnabled;
    return d;
}

// The text is held twice, for currentAddress() and document() here and for the editor's rules;
// both must change together.
void WindowConfig::setCurrentAddress(const std::string& text) {
    m_currentAddress = text;
    m_editor.setCurrentAddress(text);
}

// This and the other row setters only pass the value on; what else changes in the row is decided
// by the rules, and document() picks it up from the row's state.
void WindowConfig::setInputType(int input, InputType value) {
    m_editor.setInputType(input, value);
}

void WindowConfig::setFaultType(int input, FaultType value) {
    m_editor.setFaultType(input, value);
}

void WindowConfig::setOutputType(int input, OutputType value) {
    m_editor.setOutputType(input, value);
}

void WindowConfig::setOutputBoth(int input, OutputBoth value) {
    m_editor.setOutputBoth(input, value);
}

void WindowConfig::setFaultIndicator(int input, FaultIndicator value) {
    m_editor.setFaultIndicator(input, value);
}

// The window's box runs its handling when its state changes.
void WindowConfig::setAutoAckEnabled(bool enabled) {
    // The old state must be read before the new one is set, or the two would always be equal.
    // Going from off to on enables the label; setting on again leaves the label as it was, even if
    // the document had it disabled.
    if (m_editor.snapshot().autoAckEnabled != enabled) {
        m_secondLabelEnabled = enabled;
    }
    m_editor.setAutoAckEnabled(enabled);
}

// Unlike setAutoAckEnabled, this sets the label even when the box has not changed, so a label that
// a document left out of step follows the box again.
void WindowConfig::runAutoAckHandler() {
    m_secondLabelEnabled = m_editor.snapshot().autoAckEnabled;
    m_editor.runAutoAckHandler();
}

void WindowConfig::setAutoAckTime(int index) {
    m_editor.setAutoAckTime(index);
}

void WindowConfig::setFlashingRate(int milliseconds) {
    m_editor.setFlashingRate(milliseconds);
}

void WindowConfig::setPointCount(int count) {
    m_editor.setPointCount(count);
}

void WindowConfig::setDelay(int input, int index) {
    m_editor.setDelay(input, index);
}

// The same rule as for the automatic acknowledge box, here for the minutes label: it moves only on
// a real change, compared before the rules take the new value.
void WindowConfig::setRingbackEnabled(bool enabled) {
    if (m_editor.snapshot().ringbackEnabled != enabled) {
        m_minuteLabelEnabled = enabled;
    }
    m_editor.setRingbackEnabled(enabled);
}

// Brings the minutes label in line with the box as it stands, changed or not, before the rules run
// their own part.
void WindowConfig::runRingbackHandler() {
    m_minuteLabelEnabled = m_editor.snapshot().ringbackEnabled;
    m_editor.runRingbackHandler();
}

void WindowConfig::setRingbackTime(int index) {
    m_editor.setRingbackTime(index);
}

}  // namespace ornak::cli
