// The editor model's setting operations as the protocol's configuration target, and the two
// operations built on them: applying a read and importing the inputs.

#include "editor/editor_model.h"
#include "model/value_lists.h"
#include "protocol/unpack.h"

namespace ornak {

namespace {

int listIndexOrNone(int index, int count) {
    return isListIndex(index, count) ? index : -1;
}

}  // namespace

template <typename Value>
void EditorModel::setOnRow(int input, void (InputRowRules::*setter)(Value), Value value) {
    if (isInputNumber(input)) {
        run("", [&] { onRow(input, [&](InputRowRules& rules) { (rules.*setter)(value); }); });
    }
}

void EditorModel::setCurrentAddress(const std::string& text) {
    run("", [&] { m_document.config.currentAddress = text; });
}

void EditorModel::setInputType(int input, InputType value) {
    setOnRow(input, &InputRowRules::setInputType, value);
}

void EditorModel::setFaultType(int input, FaultType value) {
    setOnRow(input, &InputRowRules::setFaultType, value);
}

void EditorModel::setOutputType(int input, OutputType value) {
    setOnRow(input, &InputRowRules::setOutputType, value);
}

void EditorModel::setOutputBoth(int input, OutputBoth value) {
    setOnRow(input, &InputRowRules::setOutputBoth, value);
}

void EditorModel::setFaultIndicator(int input, FaultIndicator value) {
    setOnRow(input, &InputRowRules::setFaultIndicator, value);
}

void EditorModel::setAutoAckEnabled(bool enabled) {
    run("", [&] { setTimeBoxTicked(m_document, TimeBox::AutoAck, enabled); });
}

void EditorModel::runAutoAckHandler() {
    run("", [&] { runTimeBoxHandling(m_document, TimeBox::AutoAck); });
}

void EditorModel::setAutoAckTime(int index) {
    run("", [&] { selectTime(m_document, TimeBox::AutoAck, index); });
}

void EditorModel::setFlashingRate(int milliseconds) {
    if (isFlashingRate(milliseconds)) {
        run("", [&] { m_document.config.flashingRate = milliseconds; });
    }
}

void EditorModel::setPointCount(int count) {
    // The tabs a count makes available follow from the count itself; the view pages them.
    if (isPointCount(count)) {
        run("", [&] { m_document.config.pointCount = static_cast<std::uint8_t>(count); });
    }
}

void EditorModel::setDelay(int input, int index) {
    if (input < 1 || input > kInputCount) {
        return;
    }
    run("", [&] {
        int& delay = m_document.config.input(input).delay;
        delay = listIndexOrNone(index, InputDelayList::kCount);
        if (delay != -1) {
            // A list showing an entry keeps no typed text.
            m_document.editor.delayTexts[static_cast<std::size_t>(input - 1)].clear();
        }
    });
}

void EditorModel::setRingbackEnabled(bool enabled) {
    run("", [&] { setTimeBoxTicked(m_document, TimeBox::Ringback, enabled); });
}

void EditorModel::runRingbackHandler() {
    run("", [&] { runTimeBoxHandling(m_document, TimeBox::Ringback); });
}

void EditorModel::setRingbackTime(int index) {
    run("", [&] { selectTime(m_document, TimeBox::Ringback, index); });
}

EditorOutcome EditorModel::applyRead(std::uint8_t replyAddress, const ReadData& data,
                                     const std::string& name) {
    return run(name, [&] { UnpackConfig(replyAddress, data, *this); });
}

EditorOutcome EditorModel::importInputs(const std::array<InputSetting, kInputCount>& inputs) {
    // Field by field over all inputs, as a read applies them, so that each row's couplings run
    // in the same order as after a read of the same settings.
    return run("Import Inputs", [&] {
        const auto each = [&](auto setter, auto field) {
            for (int n = 1; n <= kInputCount; ++n) {
                (this->*setter)(n, inputs[static_cast<std::size_t>(n - 1)].*field);
            }
        };
        each(&EditorModel::setInputType, &InputSetting::inputType);
        each(&EditorModel::setFaultType, &InputSetting::faultType);
        each(&EditorModel::setOutputType, &InputSetting::outputType);
        each(&EditorModel::setOutputBoth, &InputSetting::outputBoth);
        each(&EditorModel::setFaultIndicator, &InputSetting::faultIndicator);
        each(&EditorModel::setDelay, &InputSetting::delay);
    });
}

}  // namespace ornak
