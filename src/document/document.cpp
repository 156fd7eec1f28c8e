// A configuration with the window states that its values do not determine; the states that
// the values do give, for a file or a configuration that carries none of its own.

#include "document/document.h"

namespace ornak {

bool RowControls::operator==(const RowControls& other) const {
    return resetEnabled == other.resetEnabled && bothEnabled == other.bothEnabled &&
           sounderEnabled == other.sounderEnabled;
}

RowControls derivedRowControls(const InputSetting& input) {
    const bool alarm = input.faultIndicator == FaultIndicator::Fault;
    return {alarm, alarm, alarm && input.outputBoth == OutputBoth::Single};
}

bool EditorState::operator==(const EditorState& other) const {
    return rows == other.rows && secondLabelEnabled == other.secondLabelEnabled &&
           minuteLabelEnabled == other.minuteLabelEnabled && delayTexts == other.delayTexts &&
           autoAckText == other.autoAckText && ringbackText == other.ringbackText &&
           commonDelayText == other.commonDelayText;
}

bool Document::operator==(const Document& other) const {
    return config == other.config && editor == other.editor;
}

Document documentFor(const PanelConfig& config) {
    Document document;
    document.config = config;
    for (int n = 1; n <= kInputCount; ++n) {
        document.editor.rows[static_cast<std::size_t>(n - 1)] = derivedRowControls(config.input(n));
    }
    return document;
}

}  // namespace ornak
