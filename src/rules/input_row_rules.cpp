/*
 * Keeps what a row's controls show (m_shown) beside the settings and enabled states it stores
 * (m_state), and moves both together. Clicks come in through activate, values through the setters,
 * and both change the controls by way of select and setTicked, which do nothing when the control
 * already shows the value. A changed box runs its reaction, which may reset other choices. The
 * setters then store their own results again, so these hold even where no reaction ran.
 */
#include "rules/input_row_rules.h"

namespace ornak {

RowControl partnerOf(RowControl control) {
    switch (control) {
        case RowControl::No:
            return RowControl::Nc;
        case RowControl::Nc:
            return RowControl::No;
        case RowControl::Manual:
            return RowControl::Auto;
        case RowControl::Auto:
            return RowControl::Manual;
        case RowControl::Buzzer:
            return RowControl::Bell;
        case RowControl::Bell:
            return RowControl::Buzzer;
        case RowControl::Indicator:
        case RowControl::Both:
            break;
    }
    return control;
}

// The values follow the order in which InputRowState declares its members. The three flags at the
// end are all bool, so swapping two of them would still compile.
InputRowState InputRowState::of(const InputSetting& input, bool resetEnabled, bool bothEnabled,
                                bool sounderEnabled) {
    return {input.inputType,      input.faultType, input.outputType, input.outputBoth,
            input.faultIndicator, resetEnabled,    bothEnabled,      sounderEnabled};
}

void InputRowState::copySettingsTo(InputSetting& input) const {
    input.inputType = inputType;
    input.faultType = faultType;
    input.outputType = outputType;
    input.outputBoth = outputBoth;
    input.faultIndicator = faultIndicator;
}

bool InputRowState::operator==(const InputRowState& other) const {
    return inputType == other.inputType && faultType == other.faultType &&
           outputType == other.outputType && outputBoth == other.outputBoth &&
           faultIndicator == other.faultIndicator && resetEnabled == other.resetEnabled &&
           bothEnabled == other.bothEnabled && sounderEnabled == other.sounderEnabled;
}

InputRowRules::InputRowRules() {
    // The creation steps, from the controls as a new row shows them: the upper options
    // selected, both boxes unticked, everything enabled.
    setTicked(&Shown::indicator, false);
    // Both records start from their defaults, so these calls and the selections below find nothing
    // to change and run no reaction; the setters after them store the same values again.
    setTicked(&Shown::both, false);
    select(&Shown::contact, &InputRowState::inputType, InputType::NO);
    select(&Shown::reset, &InputRowState::faultType, FaultType::Manual);
    select(&Shown::sounder, &InputRowState::outputType, OutputType::Buzzer);
    setInputType(InputType::NO);
    setFaultType(FaultType::Manual);
    setOutputType(OutputType::Buzzer);
    setOutputBoth(OutputBoth::Single);
    // Stored directly: the "Indicator" box is not touched at creation.
    m_state.faultIndicator = FaultIndicator::Fault;
}

// Writes both records directly instead of calling the setters, whose reactions would reset choices
// and work out the enabled states anew. An indicator row with its sounder pair enabled, for
// example, comes back exactly so. The braces follow the member order of Shown.
void InputRowRules::restore(const InputRowState& state) {
    m_state = state;
    m_shown = {state.inputType, state.faultType, state.outputType,
               state.outputBoth == OutputBoth::Both,
               state.faultIndicator == FaultIndicator::Indicator};
}

bool InputRowRules::isChecked(RowControl control) const {
    switch (control) {
        case RowControl::Indicator:
            return m_shown.indicator;
        case RowControl::No:
            return m_shown.contact == InputType::NO;
        case RowControl::Nc:
            return m_shown.contact == InputType::NC;
        case RowControl::Manual:
            return m_shown.reset == FaultType::Manual;
        case RowControl::Auto:
            return m_shown.reset == FaultType::Auto;
        case RowControl::Buzzer:
            return m_shown.sounder == OutputType::Buzzer;
        case RowControl::Bell:
            return m_shown.sounder == OutputType::Bell;
        case RowControl::Both:
            return m_shown.both;
    }
    return false;
}

bool InputRowRules::isEnabled(RowControl control) const {
    switch (control) {
        case RowControl::Manual:
        case RowControl::Auto:
            return m_state.resetEnabled;
        case RowControl::Both:
            return m_state.bothEnabled;
        case RowControl::Buzzer:
        case RowControl::Bell:
            return m_state.sounderEnabled;
        case RowControl::Indicator:
        case RowControl::No:
        case RowControl::Nc:
            break;
    }
    return true;
}

// The comparison is with what is shown, not with what is stored. Callers that need the stored
// value to be right in either case assign it themselves as well.
template <typename Value>
void InputRowRules::select(Value Shown::*shown, Value InputRowState::*stored, Value value) {
    if (m_shown.*shown == value) {
        return;
    }
    m_shown.*shown = value;
    m_state.*stored = value;
}

// The setters of the three pairs select the option of the value (which deselects its partner)
// and then store the value, whatever "Both" and "Indicator" say.
void InputRowRules::setInputType(InputType value) {
    select(&Shown::contact, &InputRowState::inputType, value);
    m_state.inputType = value;
}

void InputRowRules::setFaultType(FaultType value) {
    select(&Shown::reset, &InputRowState::faultType, value);
    m_state.faultType = value;
}

void InputRowRules::setOutputType(OutputType value) {
    select(&Shown::sounder, &InputRowState::outputType, value);
    m_state.outputType = value;
}

void InputRowRules::setOutputBoth(OutputBoth value) {
    // The enabled state of "Both" is left alone, and "Indicator" is not looked at.
    if (value == OutputBoth::Both) {
        // A box that was unticked runs its reaction here, which also selects the buzzer. If it was
        // ticked already nothing runs, and a bell chosen earlier through setOutputType stays
        // selected.
        setTicked(&Shown::both, true);
        m_state.outputBoth = OutputBoth::Both;
        m_state.sounderEnabled = false;
    } else {
        setTicked(&Shown::both, false);
        // Needed even when the box was already unticked: on an indicator row setTicked returns at
        // once, and this line alone enables the sounder pair.
        m_state.sounderEnabled = true;
        m_state.outputBoth = OutputBoth::Single;
    }
}

void InputRowRules::setFaultIndicator(FaultIndicator value) {
    // Setting the mode the row is already in keeps its choices; switching it resets them
    // through the box's reaction.
    if (value == FaultIndicator::Indicator) {
        // On a row already in indicator mode this does nothing, so an "Auto" put there by
        // setFaultType survives; the lines below still disable the three groups again.
        setTicked(&Shown::indicator, true);
        m_state.resetEnabled = false;
        m_state.bothEnabled = false;
        m_state.sounderEnabled = false;
        m_state.faultIndicator = FaultIndicator::Indicator;
    } else {
        setTicked(&Shown::indicator, false);
        m_state.resetEnabled = true;
        m_state.bothEnabled = true;
        // While "Both" is ticked the sounder pair keeps the enabled state it has. Coming from
        // indicator mode, the reaction has just unticked "Both", so the pair is enabled.
        if (!m_shown.both) {
            m_state.sounderEnabled = true;
        }
        m_state.faultIndicator = FaultIndicator::Fault;
    }
}

bool InputRowRules::set(InputField field, const InputValue& value) {
    // Parsing comes before any setter, so a value that is not recognised leaves the row untouched.
    // The dereferences below rely on each converter knowing every text that parsing yields for its
    // field.
    const auto text = ParseInputValue(field, value);
    if (!text) {
        return false;
    }
    switch (field) {
        case InputField::InputType:
            setInputType(*inputTypeFromText(*text));
            break;
        case InputField::FaultType:
            setFaultType(*faultTypeFromText(*text));
            break;
        case InputField::OutputType:
            setOutputType(*outputTypeFromText(*text));
            break;
        case InputField::OutputBoth:
            setOutputBoth(*outputBothFromText(*text));
            break;
        case InputField::FaultIndicator:
            setFaultIndicator(*faultIndicatorFromText(*text));
            break;
    }
    return true;
}

// Works only through select and setTicked, without the setters' extra assignments. The enabled
// check comes first, so a click on "Bell" while "Both" is ticked normally ends there with false.
bool InputRowRules::activate(RowControl control) {
    if (!isEnabled(control)) {
        return false;
    }
    if (!isOption(control)) {
        // A box has no state that a click would leave as it is, so the toggle always counts as a
        // change.
        bool Shown::*box = control == RowControl::Indicator ? &Shown::indicator : &Shown::both;
        setTicked(box, !(m_shown.*box));
        return true;
    }
    if (isChecked(control)) {
        return false;
    }
    switch (control) {
        case RowControl::No:
        case RowControl::Nc:
            select(&Shown::contact, &InputRowState::inputType,
                   control == RowControl::No ? InputType::NO : InputType::NC);
            break;
        case RowControl::Manual:
        case RowControl::Auto:
            select(&Shown::reset, &InputRowState::faultType,
                   control == RowControl::Manual ? FaultType::Manual : FaultType::Auto);
            break;
        // Only "Buzzer" and "Bell" get here, as the boxes returned above.
        default:
            select(&Shown::sounder, &InputRowState::outputType,
                   control == RowControl::Buzzer ? OutputType::Buzzer : OutputType::Bell);
            break;
    }
    return true;
}

void InputRowRules::setTicked(bool Shown::*box, bool ticked) {
    if (m_shown.*box == ticked) {
        return;
    }
    // Stored before the reaction runs, because the reactions read the new state from m_shown.
    m_shown.*box = ticked;
    if (box == &Shown::both) {
        bothReaction();
    } else {
        indicatorReaction();
    }
}

// Does not look at "Indicator", so unticking enables the sounder pair in either mode. The earlier
// sounder is not remembered: from "Bell", ticking "Both" and unticking it again ends on "Buzzer".
void InputRowRules::bothReaction() {
    if (m_shown.both) {
        m_state.outputBoth = OutputBoth::Both;
        m_state.sounderEnabled = false;
    } else {
        m_state.outputBoth = OutputBoth::Single;
        m_state.sounderEnabled = true;
    }
    // Ticking or unticking "Both" always leaves the buzzer selected.
    select(&Shown::sounder, &InputRowState::outputType, OutputType::Buzzer);
}

// Both directions reset the row's choices to manual, single and buzzer; only the mode and the
// enabled states depend on the box. A row on "Auto" and "Bell" that is switched to indicator and
// back ends on "Manual" and "Buzzer", with everything enabled. The contact type is not touched.
void InputRowRules::indicatorReaction() {
    const bool alarmMode = !m_shown.indicator;
    m_state.faultIndicator = alarmMode ? FaultIndicator::Fault : FaultIndicator::Indicator;
    // Stored directly as well, since the select below returns without storing when "Manual" is
    // already shown.
    m_state.faultType = FaultType::Manual;
    m_state.resetEnabled = alarmMode;
    select(&Shown::reset, &InputRowState::faultType, FaultType::Manual);
    m_state.outputBoth = OutputBoth::Single;
    m_state.bothEnabled = alarmMode;
    // Unticking "Both" enables the sounder pair; the next steps disable it again in
    // indicator mode.
    setTicked(&Shown::both, false);
    // These lines have to follow the unticking of "Both", whose reaction writes the same sounder
    // state.
    m_state.outputType = OutputType::Buzzer;
    m_state.sounderEnabled = alarmMode;
    select(&Shown::sounder, &InputRowState::outputType, OutputType::Buzzer);
}

}  // namespace ornak
