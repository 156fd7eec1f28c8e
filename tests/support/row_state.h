#pragma once
// What a test sees of an input row: its five stored texts and which of its dependent controls
// are disabled, as one line, plus a check that the controls agree with the stored texts.

#include <string>

#include "ui/input_properties.h"

namespace ornak::testing {

// "NO MANUAL BUZZER SINGLE FAULT | disabled: none", or with the disabled controls named in the
// row's order: "... | disabled: OptManual OptAuto ChkBoth OptBuzzer OptBell". A control counts
// as disabled by its own flag, also on a tab that cannot be opened.
std::string describeRow(const InputProperties& row);

// Each stored text agrees with its control (selected option, ticked box), the selected option
// of each pair is highlighted and the other one plain, and the contact pair and "Indicator"
// are enabled. Reports failures with the row's caption.
void expectRowConsistent(const InputProperties& row);

}  // namespace ornak::testing
