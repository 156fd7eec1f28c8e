#pragma once
// The rules of one input row: its five settings as the model's values and the enabled states of
// its dependent controls, changed by the row's setters and by a user's click, with the
// reactions of "Indicator", "Both" and the option pairs. Plain C++: the window shows these rules.

#include <array>

#include "model/input_setting.h"
#include "model/input_value.h"

namespace ornak {

// The row's controls, in reading order: "Indicator"; "NO", "NC"; "Manual", "Auto"; "Buzzer",
// "Bell"; "Both". The six options form three pairs, upper option first.
enum class RowControl { Indicator, No, Nc, Manual, Auto, Buzzer, Bell, Both };
constexpr int kRowControlCount = 8;
constexpr std::array<RowControl, kRowControlCount> kRowControls = {
    RowControl::Indicator, RowControl::No,     RowControl::Nc,   RowControl::Manual,
    RowControl::Auto,      RowControl::Buzzer, RowControl::Bell, RowControl::Both};

constexpr bool isOption(RowControl control) {
    return control != RowControl::Indicator && control != RowControl::Both;
}
// The other option of an option's pair ("NC" for "NO", ...); a box is its own partner.
RowControl partnerOf(RowControl control);

// Everything a row holds once an operation has run to its end. The selected option of each pair
// and the ticked state of each box follow from the settings. "NO", "NC" and "Indicator" are
// always enabled; the setters can leave the other enabled states in combinations that no click
// reaches (a "SINGLE" setter on an indicator row enables its sounder pair).
struct InputRowState {
    InputType inputType = InputType::NO;
    FaultType faultType = FaultType::Manual;
    OutputType outputType = OutputType::Buzzer;
    OutputBoth outputBoth = OutputBoth::Single;
    FaultIndicator faultIndicator = FaultIndicator::Fault;
    bool resetEnabled = true;    // "Manual" and "Auto"
    bool bothEnabled = true;     // "Both"
    bool sounderEnabled = true;  // "Buzzer" and "Bell"

    // A row holding input's five settings, with the dependent controls' enabled states given.
    static InputRowState of(const InputSetting& input, bool resetEnabled, bool bothEnabled,
                            bool sounderEnabled);
    // The five settings into an input of a configuration; its delay is left alone.
    void copySettingsTo(InputSetting& input) const;

    bool operator==(const InputRowState& other) const;
    bool operator!=(const InputRowState& other) const { return !(*this == other); }
};

class InputRowRules {
public:
    // A new row: "NO", "MANUAL", "BUZZER", "SINGLE", "FAULT", every control enabled.
    InputRowRules();

    const InputRowState& state() const { return m_state; }
    // Puts the row into a state as it was read from state(), whatever operations reached it.
    void restore(const InputRowState& state);

    bool isChecked(RowControl control) const;  // the selected option or a ticked box
    bool isEnabled(RowControl control) const;

    // The setters, with every reaction they start. The option pairs' setters change no enabled
    // state and select a disabled option all the same.
    void setInputType(InputType value);
    void setFaultType(FaultType value);
    void setOutputType(OutputType value);
    void setOutputBoth(OutputBoth value);
    void setFaultIndicator(FaultIndicator value);
    // A value given from outside as a number or a text (1 / 0, upper- or lower-case text) to
    // the setter of field; false, and the row unchanged, when the value is not recognised.
    bool set(InputField field, const InputValue& value);

    // What a user's click or key press on a control does: selects an option, toggles a box,
    // with the control's reaction. A disabled control and an option that is already selected
    // change nothing; returns whether the row changed.
    bool activate(RowControl control);

private:
    // What the controls show. Between the steps of a reaction it may differ from the stored
    // settings; once an operation has ended the two agree.
    struct Shown {
        InputType contact = InputType::NO;
        FaultType reset = FaultType::Manual;
        OutputType sounder = OutputType::Buzzer;
        bool both = false;
        bool indicator = false;
    };

    // Selecting an option that is not selected yet runs its reaction: its value is stored
    // (and it is highlighted, its partner made plain, which the selection itself says here).
    template <typename Value>
    void select(Value Shown::*shown, Value InputRowState::*stored, Value value);
    // Ticking or unticking a box runs its reaction when its state changes.
    void setTicked(bool Shown::*box, bool ticked);
    void bothReaction();
    void indicatorReaction();

    Shown m_shown;
    InputRowState m_state;
};

}  // namespace ornak
