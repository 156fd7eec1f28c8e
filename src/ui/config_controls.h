#pragma once
// ConfigControls: the one place that knows which control of the main window holds which field of
// the configuration. It takes the snapshot a write sends and is the configuration target through
// which a read is applied, setting each field through its control so that every reaction of a
// row, a time box and the point count runs as in a user's edit. It also gives the whole window
// state as a Document and puts a Document back exactly (opening a file, undo, recovery).

#include <string>

#include "document/document.h"
#include "model/panel_config.h"
#include "protocol/config_target.h"
#include "ui/main_window_layout.h"

class QComboBox;

namespace ornak {

class ConfigControls : public ConfigTarget {
public:
    explicit ConfigControls(const MainWindowControls& controls) : m_controls(controls) {}

    // The configuration as the controls show it now.
    PanelConfig snapshot() const;
    // The snapshot with the window states the values do not determine: the rows' enabled
    // states, the unit labels' enabled states and text typed into lists that select nothing.
    Document document() const;
    // Sets every control exactly as document says: rows, lists (their selection, typed text and
    // enabled state), boxes, labels, options, addresses; the tabs available by the point count,
    // every page at its top and the first tab shown, as after start. document() then gives
    // document back.
    void restore(const Document& document);
    // Texts of TextAddrNow and TextAddrNew.
    std::string currentAddressText() const;
    std::string newAddressText() const;

    // Input n, 1 to 64; nothing for another number.
    InputProperties* inputRow(int n) const;
    QComboBox* delayList(int n) const;

    void setCurrentAddress(const std::string& text) override;
    void setInputType(int input, InputType value) override;
    void setFaultType(int input, FaultType value) override;
    void setOutputType(int input, OutputType value) override;
    void setOutputBoth(int input, OutputBoth value) override;
    void setFaultIndicator(int input, FaultIndicator value) override;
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
    const MainWindowControls& m_controls;
};

}  // namespace ornak
