#pragma once
// The configuration as the editor holds it, without a window: the panel-wide fields and the
// delays in a PanelConfig, each input's five settings in the rules of its row. A read applied
// to it runs the same setters, reactions and box handling as a read applied to the window.

#include <array>

#include "model/panel_config.h"
#include "protocol/config_target.h"
#include "rules/input_row_rules.h"

namespace ornak {

class EditorConfig : public ConfigTarget {
public:
    // As the window starts: a new configuration, new rows.
    EditorConfig() = default;

    // The configuration a write would pack, as the window's snapshot gives it.
    PanelConfig snapshot() const;
    // Input n, 1 to 64.
    InputRowRules& row(int n) { return m_rows.at(static_cast<std::size_t>(n - 1)); }
    const InputRowRules& row(int n) const { return m_rows.at(static_cast<std::size_t>(n - 1)); }

    // ConfigTarget. Input numbers outside 1 to 64 and values that name no entry, rate or count
    // are handled as the window's controls handle them: nothing changes, or nothing is
    // selected (-1) in a list.
    void setCurrentAddress(const std::string& text) override;
    void setInputType(int input, InputType value) override;
    void setFaultType(int input, FaultType value) override;
    void setOutputType(int input, OutputType value) override;
    void setOutputBoth(int input, OutputBoth value) override;
    void setFaultIndicator(int input, FaultIndicator value) override;
    // The boxes' handling: an unticked box clears the selection of its time list; ticking it
    // selects nothing.
    void setAutoAckEnabled(bool enabled) override;
    void runAutoAckHandler() override;
    void setAutoAckTime(int index) override;
    void setFlashingRate(int milliseconds) override;
    void setPointCount(int count) override;
    void setDelay(int input, int index) override;
    void setRingbackEnabled(bool enabled) override;
    void runRingbackHandler() override;
    void setRingbackTime(int index) override;

private:
    // A time feature's flag and its list's selection.
    struct TimeFields {
        bool PanelConfig::*enabled;
        int PanelConfig::*time;
    };
    static constexpr TimeFields kAutoAckFields{&PanelConfig::autoAckEnabled,
                                               &PanelConfig::autoAckTime};
    static constexpr TimeFields kRingbackFields{&PanelConfig::ringbackEnabled,
                                                &PanelConfig::ringbackTime};

    template <typename Value>
    void setOnRow(int input, void (InputRowRules::*setter)(Value), Value value);
    void setTimeEnabled(TimeFields fields, bool enabled);
    void runTimeHandler(TimeFields fields);

    // Its inputs' five settings are not used: the rows hold them.
    PanelConfig m_config;
    std::array<InputRowRules, kInputCount> m_rows{};
};

}  // namespace ornak
