#pragma once
// The configuration as a window holds it, without a window: the editor's rules (EditorConfig)
// plus the few window states that a configuration file keeps, so that a read applied here
// gives the file that the window would save after the same read.

#include <string>

#include "document/document.h"
#include "protocol/config_target.h"
#include "rules/editor_config.h"

namespace ornak::cli {

class WindowConfig : public ConfigTarget {
public:
    // A window just started: a new configuration.
    WindowConfig() = default;
    // A window that opened document. Typed texts of lists are not kept.
    explicit WindowConfig(const Document& document);

    // What the window would save now.
    Document document() const;
    const std::string& currentAddress() const { return m_currentAddress; }

    // ConfigTarget: the editor's rules; a box's handling also sets its unit label as the
    // window's handler does (enabled exactly when the box is ticked).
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
    EditorConfig m_editor;
    std::string m_currentAddress = "1";
    // The window's own fields, which no read changes.
    std::string m_newAddress = "1";
    int m_commonDelay = 0;
    bool m_secondLabelEnabled = true;
    bool m_minuteLabelEnabled = true;
};

}  // namespace ornak::cli
