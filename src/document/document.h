#pragma once
// A configuration as the editor saves and opens it: the PanelConfig plus the few states of the
// window that the configuration's values do not determine but that opening must bring back.

#include <array>
#include <string>

#include "model/panel_config.h"

namespace ornak {

// Enabled states of the dependent controls of one input row.
struct RowControls {
    bool resetEnabled = true;    // "Manual" / "Auto"
    bool bothEnabled = true;     // "Both"
    bool sounderEnabled = true;  // "Buzzer" / "Bell"

    bool operator==(const RowControls& other) const;
    bool operator!=(const RowControls& other) const { return !(*this == other); }
};

// The enabled states that a row's values give when the user reached them by clicks: the reset
// pair and "Both" exactly in alarm mode, the sounder pair in alarm mode with one sounder. The
// row's setters can leave others (a bulk "Both(Non)" enables an indicator row's sounder pair).
RowControls derivedRowControls(const InputSetting& input);

struct EditorState {
    std::array<RowControls, kInputCount> rows{};  // rows[n - 1] is input n's row
    // The unit labels "Second" and "Minute" are enabled at start, although their lists are
    // not; clearing "Use Auto Ack." or "Use Ringback" disables the label with its list.
    bool secondLabelEnabled = true;
    bool minuteLabelEnabled = true;
    // Text typed into a list that has no entry selected. Empty while an entry is selected:
    // then the list shows the entry, and the file keeps no text for it.
    std::array<std::string, kInputCount> delayTexts{};  // delayTexts[n - 1]: ComboT<n>
    std::string autoAckText;
    std::string ringbackText;
    std::string commonDelayText;

    bool operator==(const EditorState& other) const;
    bool operator!=(const EditorState& other) const { return !(*this == other); }
};

// What a configuration file holds. A default Document is the state of a freshly started
// window.
struct Document {
    PanelConfig config;
    EditorState editor;

    bool operator==(const Document& other) const;
    bool operator!=(const Document& other) const { return !(*this == other); }
};

// config with the editor state its values give: derived rows, labels enabled, no typed text.
Document documentFor(const PanelConfig& config);

}  // namespace ornak
