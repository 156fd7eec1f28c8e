#pragma once
// What a test sees of an input row: its five stored texts and which of its dependent controls
// are disabled, as one line, plus a check that the controls agree with the stored texts; and a
// screen reader's actions on a control.

#include <QString>
#include <string>

#include "ui/main_window/input_properties.h"

namespace ornak::testing {

// The object names of a row's controls, indexed by RowControl.
inline constexpr const char* kRowControlNames[kRowControlCount] = {
    "ChkIndicator", "OptNo", "OptNc", "OptManual", "OptAuto", "OptBuzzer", "OptBell", "ChkBoth"};

// What describeRow() says of a new row, and of any row in the alarm mode with its defaults.
inline constexpr const char* kAlarmDefaults = "NO MANUAL BUZZER SINGLE FAULT | disabled: none";

// "NO MANUAL BUZZER SINGLE FAULT | disabled: none", or with the disabled controls named in the
// row's order: "... | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell". A control counts
// as disabled by its own flag, also on a tab that cannot be opened.
std::string describeRow(const InputProperties& row);

// Each stored text agrees with its control (selected option, ticked box), the selected option
// of each pair is highlighted and the other one plain, and the contact pair and "Indicator"
// are enabled. Reports failures with the row's caption.
void expectRowConsistent(const InputProperties& row);

// Runs an accessibility action ("Press", "Toggle") on a control as a screen reader does, through
// the control's accessible interface, and waits until a pressed button has been clicked.
void doAccessibleAction(QAbstractButton* button, const QString& action);

}  // namespace ornak::testing
