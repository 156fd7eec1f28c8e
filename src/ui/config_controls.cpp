// Which control holds which field: the snapshot for a write and the target a read is applied
// through.

#include "ui/config_controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "model/value_lists.h"
#include "ui/control_reactions.h"
#include "ui/drop_down_list.h"
#include "ui/input_properties.h"

namespace ornak {

namespace {

template <typename Enum, typename Parse>
Enum fromRowText(const QString& text, Parse parse, Enum fallback) {
    return parse(text.toStdString()).value_or(fallback);
}

// The value of the selected option of a band, or the fallback when none is selected.
template <typename Value, std::size_t N, typename Options>
Value selectedOption(const std::array<Value, N>& values, const Options& options, Value fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked()) {
            fallback = values[i];
        }
    }
    return fallback;
}

template <typename Value, std::size_t N, typename Options>
void selectOption(const std::array<Value, N>& values, const Options& options, int value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value) {
            options[i]->setChecked(true);  // a point-count option's reaction follows
        }
    }
}

// Through the row's own setter, with the value's text, so the row's reactions run.
template <typename Enum>
void setRowValue(InputProperties* row, void (InputProperties::*setter)(const InputValue&),
                 Enum value) {
    if (row) {
        (row->*setter)(std::string(toText(value)));
    }
}

void setListIndex(QComboBox* list, int index, int count) {
    list->setCurrentIndex(isListIndex(index, count) ? index : -1);
}

}  // namespace

PanelConfig ConfigControls::snapshot() const {
    const MainWindowControls& c = m_controls;
    PanelConfig config;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputProperties* row = c.rows[n - 1];
        InputSetting& input = config.input(n);
        input.inputType = fromRowText(row->inputType(), inputTypeFromText, InputType::NO);
        input.faultType = fromRowText(row->faultType(), faultTypeFromText, FaultType::Manual);
        input.outputType = fromRowText(row->outputType(), outputTypeFromText, OutputType::Buzzer);
        input.outputBoth = fromRowText(row->outputBoth(), outputBothFromText, OutputBoth::Single);
        input.faultIndicator =
            fromRowText(row->faultIndicator(), faultIndicatorFromText, FaultIndicator::Fault);
        input.delay = c.delays[n - 1]->currentIndex();
    }
    config.pointCount = selectedOption(kPointCounts, c.pointCount, config.pointCount);
    config.flashingRate = selectedOption(kFlashingRates, c.flashingRate, config.flashingRate);
    config.autoAckEnabled = c.autoAck->isChecked();
    config.autoAckTime = c.autoAckTime->currentIndex();
    config.ringbackEnabled = c.ringback->isChecked();
    config.ringbackTime = c.ringbackTime->currentIndex();
    config.commonDelay = c.commonDelay->currentIndex();
    config.currentAddress = currentAddressText();
    config.newAddress = newAddressText();
    return config;
}

std::string ConfigControls::currentAddressText() const {
    return m_controls.addressNow->text().toStdString();
}

std::string ConfigControls::newAddressText() const {
    return m_controls.addressNew->text().toStdString();
}

InputProperties* ConfigControls::inputRow(int n) const {
    return n >= 1 && n <= kInputCount ? m_controls.rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

QComboBox* ConfigControls::delayList(int n) const {
    return n >= 1 && n <= kInputCount ? m_controls.delays[static_cast<std::size_t>(n - 1)]
                                      : nullptr;
}

void ConfigControls::setCurrentAddress(const std::string& text) {
    m_controls.addressNow->setText(QString::fromStdString(text));
}

void ConfigControls::setInputType(int input, InputType value) {
    setRowValue(inputRow(input), &InputProperties::setInputType, value);
}

void ConfigControls::setFaultType(int input, FaultType value) {
    setRowValue(inputRow(input), &InputProperties::setFaultType, value);
}

void ConfigControls::setOutputType(int input, OutputType value) {
    setRowValue(inputRow(input), &InputProperties::setOutputType, value);
}

void ConfigControls::setOutputBoth(int input, OutputBoth value) {
    setRowValue(inputRow(input), &InputProperties::setOutputBoth, value);
}

void ConfigControls::setFaultIndicator(int input, FaultIndicator value) {
    setRowValue(inputRow(input), &InputProperties::setFaultIndicator, value);
}

void ConfigControls::setAutoAckEnabled(bool enabled) {
    m_controls.autoAck->setChecked(enabled);  // the reaction runs when the state changes
}

void ConfigControls::runAutoAckHandler() {
    applyAutoAckBox(m_controls);
}

void ConfigControls::setAutoAckTime(int index) {
    setListIndex(m_controls.autoAckTime, index, AutoAckTimeList::kCount);
}

void ConfigControls::setFlashingRate(int milliseconds) {
    selectOption(kFlashingRates, m_controls.flashingRate, milliseconds);
}

void ConfigControls::setPointCount(int count) {
    selectOption(kPointCounts, m_controls.pointCount, count);
}

void ConfigControls::setDelay(int input, int index) {
    if (QComboBox* list = delayList(input)) {
        setListIndex(list, index, InputDelayList::kCount);
    }
}

void ConfigControls::setRingbackEnabled(bool enabled) {
    m_controls.ringback->setChecked(enabled);
}

void ConfigControls::runRingbackHandler() {
    applyRingbackBox(m_controls);
}

void ConfigControls::setRingbackTime(int index) {
    setListIndex(m_controls.ringbackTime, index, RingbackTimeList::kCount);
}

}  // namespace ornak
