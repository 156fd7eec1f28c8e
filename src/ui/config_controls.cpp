// Which control holds which field: the snapshot for a write, the target a read is applied
// through, and the whole window state as a document and back.

#include "ui/config_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "model/value_lists.h"
#include "ui/control_reactions.h"
#include "ui/drop_down_list.h"
#include "ui/input_properties.h"
#include "ui/paged_tab_widget.h"

namespace ornak {

namespace {

// Translates between the main window's controls and a PanelConfig or Document. snapshot() reads
// the values, and document() adds the enabled states and typed text that the values do not
// determine. There are two ways back: restore() puts in a whole window state, while the single
// setters apply one field at a time, as when a read is unpacked. The setters go through the
// controls so that their reactions run; restore() orders its steps so that those reactions do not
// spoil the state it sets. Input numbers start at 1, the arrays behind them at 0.
template <typename Enum, typename Parse>
Enum fromRowText(const QString& text, Parse parse, Enum fallback) {
    return parse(text.toStdString()).value_or(fallback);
}

// The value of the selected option of a band, or the fallback when none is selected.
template <typename Value, std::size_t N, typename Options>
Value selectedOption(const std::array<Value, N>& values, const Options& options, Value fallback) {
    // Values and options are matched by position, so both must be in the same order. The loop does
    // not stop at a match: if two options were checked, the later one would win.
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i]->isChecked()) {
            fallback = values[i];
        }
    }
    return fallback;
}

template <typename Value, std::size_t N, typename Options>
void selectOption(const std::array<Value, N>& values, const Options& options, int value) {
    // A value that matches no entry checks nothing, which leaves the present choice standing.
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
    // The row is null for an input number out of range, and the call then does nothing.
    if (row) {
        (row->*setter)(std::string(toText(value)));
    }
}

void setListIndex(QComboBox* list, int index, int count) {
    // Qt uses -1 for no selection, so an index outside the list deselects instead of being passed
    // on.
    list->setCurrentIndex(isListIndex(index, count) ? index : -1);
}

// The text typed into a list that selects nothing; empty while an entry is selected.
std::string typedText(const QComboBox* list) {
    return list->currentIndex() == -1 ? list->currentText().toStdString() : std::string();
}

// A list's selection, and the typed text when it selects nothing. The text goes in after the
// index, as deselecting empties the field.
void restoreList(QComboBox* list, int index, const std::string& text) {
    list->setCurrentIndex(isListIndex(index, list->count()) ? index : -1);
    // With an entry selected the saved text is ignored, which mirrors typedText(): it gives text
    // just for a list without a selection.
    if (list->currentIndex() == -1) {
        list->setEditText(QString::fromStdString(text));
    }
}

// A time box first, as its reaction clears the list's selection; then the list and the unit
// label are set explicitly.
void restoreTimeBox(QCheckBox* box, QComboBox* list, QLabel* unit, bool enabled, int index,
                    const std::string& text, bool unitEnabled) {
    box->setChecked(enabled);
    restoreList(list, index, text);
    list->setEnabled(enabled);
    // The label has a stored state of its own, which may differ from the box. It is set after the
    // box, whose reaction would otherwise switch the label to match the tick.
    unit->setEnabled(unitEnabled);
}

}  // namespace

Document ConfigControls::document() const {
    const MainWindowControls& c = m_controls;
    Document document;
    document.config = snapshot();
    EditorState& editor = document.editor;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputRowState& state = c.rows[n - 1]->state();
        // The row's values are already in config through snapshot(), so the flags are what is
        // added here. The initialiser goes by position and must keep the member order of
        // RowControls.
        editor.rows[n - 1] = {state.resetEnabled, state.bothEnabled, state.sounderEnabled};
        editor.delayTexts[n - 1] = typedText(c.delays[n - 1]);
    }
    editor.secondLabelEnabled = c.autoAckUnit->isEnabled();
    editor.minuteLabelEnabled = c.ringbackUnit->isEnabled();
    editor.autoAckText = typedText(c.autoAckTime);
    editor.ringbackText = typedText(c.ringbackTime);
    editor.commonDelayText = typedText(c.commonDelay);
    return document;
}

void ConfigControls::restore(const Document& document) {
    const MainWindowControls& c = m_controls;
    const PanelConfig& config = document.config;
    const EditorState& editor = document.editor;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputSetting& input = config.input(n);
        const RowControls& enabled = editor.rows[n - 1];
        // Values and flags go in together through restoreState() rather than through the row's
        // setters, which run the row's reactions.
        c.rows[n - 1]->restoreState(InputRowState::of(input, enabled.resetEnabled,
                                                      enabled.bothEnabled, enabled.sounderEnabled));
        restoreList(c.delays[n - 1], input.delay, editor.delayTexts[n - 1]);
    }
    restoreTimeBox(c.autoAck, c.autoAckTime, c.autoAckUnit, config.autoAckEnabled,
                   config.autoAckTime, editor.autoAckText, editor.secondLabelEnabled);
    restoreTimeBox(c.ringback, c.ringbackTime, c.ringbackUnit, config.ringbackEnabled,
                   config.ringbackTime, editor.ringbackText, editor.minuteLabelEnabled);
    setPointCount(config.pointCount);
    // Works from the count itself: with 32, tabs 1 and 2 (from 24 and 32 points) become available,
    // while tab 3 (from 40) does not.
    applyPointCount(c, config.pointCount);  // also when the option was selected already
    setFlashingRate(config.flashingRate);
    restoreList(c.commonDelay, config.commonDelay, editor.commonDelayText);
    c.addressNow->setText(QString::fromStdString(config.currentAddress));
    c.addressNew->setText(QString::fromStdString(config.newAddress));
    for (QScrollBar* bar : c.bars) {
        bar->setValue(bar->minimum());  // the rows follow their bar
    }
    c.tabs->setCurrentIndex(0);
}

PanelConfig ConfigControls::snapshot() const {
    const MainWindowControls& c = m_controls;
    PanelConfig config;
    for (int n = 1; n <= kInputCount; ++n) {
        const InputProperties* row = c.rows[n - 1];
        InputSetting& input = config.input(n);
        // Text the parser does not know becomes the fallback, here InputType::NO, so the snapshot
        // holds a valid value in any case. The other four row fields work the same way.
        input.inputType = fromRowText(row->inputType(), inputTypeFromText, InputType::NO);
        input.faultType = fromRowText(row->faultType(), faultTypeFromText, FaultType::Manual);
        input.outputType = fromRowText(row->outputType(), outputTypeFromText, OutputType::Buzzer);
        input.outputBoth = fromRowText(row->outputBoth(), outputBothFromText, OutputBoth::Single);
        input.faultIndicator =
            fromRowText(row->faultIndicator(), faultIndicatorFromText, FaultIndicator::Fault);
        // A list without a selection gives -1, even if text was typed into it; that text is kept
        // by document(), not here.
        input.delay = c.delays[n - 1]->currentIndex();
    }
    // With no option checked, the default that PanelConfig was built with stays.
    config.pointCount = selectedOption(kPointCounts, c.pointCount, config.pointCount);
    config.flashingRate = selectedOption(kFlashingRates, c.flashingRate, config.flashingRate);
    config.autoAckEnabled = c.autoAck->isChecked();
    // Read whether or not the box is ticked. Clearing the box deselects the list and so gives -1,
    // but a restored document can hold another index beside a cleared box.
    config.autoAckTime = c.autoAckTime->currentIndex();
    config.ringbackEnabled = c.ringback->isChecked();
    config.ringbackTime = c.ringbackTime->currentIndex();
    config.commonDelay = c.commonDelay->currentIndex();
    // Both addresses are taken as the text in their fields, without a check of their form.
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
    // The range is tested before the cast: number 0 would otherwise become -1 and wrap to a huge
    // index.
    return n >= 1 && n <= kInputCount ? m_controls.rows[static_cast<std::size_t>(n - 1)] : nullptr;
}

QComboBox* ConfigControls::delayList(int n) const {
    // Same bounds as inputRow(); setDelay() relies on the null to skip a number out of range.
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
    // Checking a box that is already in the wanted state sends no signal, so this runs the
    // reaction regardless. With the box cleared it also empties the list's selection, so a time
    // set before this call is lost.
    applyAutoAckBox(m_controls);
}

void ConfigControls::setAutoAckTime(int index) {
    // Bounded by the list type's constant, where restoreList() asks the widget for its count.
    setListIndex(m_controls.autoAckTime, index, AutoAckTimeList::kCount);
}

void ConfigControls::setFlashingRate(int milliseconds) {
    // The rate must equal one of kFlashingRates exactly; there is no rounding to the nearest.
    selectOption(kFlashingRates, m_controls.flashingRate, milliseconds);
}

void ConfigControls::setPointCount(int count) {
    // The tabs follow through the option's reaction, which does not run when that option was
    // already checked. restore() therefore calls applyPointCount() itself.
    selectOption(kPointCounts, m_controls.pointCount, count);
}

void ConfigControls::setDelay(int input, int index) {
    if (QComboBox* list = delayList(input)) {
        setListIndex(list, index, InputDelayList::kCount);
    }
}

void ConfigControls::setRingbackEnabled(bool enabled) {
    // Sends no signal if the box is already in this state; runRingbackHandler() covers that case.
    m_controls.ringback->setChecked(enabled);
}

void ConfigControls::runRingbackHandler() {
    applyRingbackBox(m_controls);
}

void ConfigControls::setRingbackTime(int index) {
    // Also works while the list is disabled, but running the ringback reaction with the box
    // cleared empties the selection again.
    setListIndex(m_controls.ringbackTime, index, RingbackTimeList::kCount);
}

}  // namespace ornak
