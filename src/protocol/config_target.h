#pragma once
// What a read configuration is written into, field by field: the owner of a PanelConfig.
// The window implements it through its own controls so that every reaction runs as in a
// user's edit; PanelConfigTarget assigns the fields of a bare PanelConfig.

#include <string>

#include "model/panel_config.h"

namespace ornak {

class ConfigTarget {
public:
    virtual ~ConfigTarget() = default;

    virtual void setCurrentAddress(const std::string& text) = 0;
    // input is 1 to 64; each goes through the input row's setter of that property.
    virtual void setInputType(int input, InputType value) = 0;
    virtual void setFaultType(int input, FaultType value) = 0;
    virtual void setOutputType(int input, OutputType value) = 0;
    virtual void setOutputBoth(int input, OutputBoth value) = 0;
    virtual void setFaultIndicator(int input, FaultIndicator value) = 0;
    // Sets the "Use Auto Ack." box; its handling runs when the state changes.
    virtual void setAutoAckEnabled(bool enabled) = 0;
    // Runs the handling of the "Use Auto Ack." box for its present state, changed or not.
    virtual void runAutoAckHandler() = 0;
    virtual void setAutoAckTime(int index) = 0;  // -1 selects nothing
    virtual void setFlashingRate(int milliseconds) = 0;
    virtual void setPointCount(int count) = 0;  // with the paging of the tabs
    virtual void setDelay(int input, int index) = 0;
    virtual void setRingbackEnabled(bool enabled) = 0;
    virtual void runRingbackHandler() = 0;
    virtual void setRingbackTime(int index) = 0;
};

// Direct assignment on a bare PanelConfig; the two box handlers do nothing here.
class PanelConfigTarget : public ConfigTarget {
public:
    explicit PanelConfigTarget(PanelConfig& config) : m_config(config) {}

    void setCurrentAddress(const std::string& text) override;
    void setInputType(int input, InputType value) override;
    void setFaultType(int input, FaultType value) override;
    void setOutputType(int input, OutputType value) override;
    void setOutputBoth(int input, OutputBoth value) override;
    void setFaultIndicator(int input, FaultIndicator value) override;
    void setAutoAckEnabled(bool enabled) override;
    void runAutoAckHandler() override {}
    void setAutoAckTime(int index) override;
    void setFlashingRate(int milliseconds) override;
    void setPointCount(int count) override;
    void setDelay(int input, int index) override;
    void setRingbackEnabled(bool enabled) override;
    void runRingbackHandler() override {}
    void setRingbackTime(int index) override;

private:
    PanelConfig& m_config;
};

}  // namespace ornak
