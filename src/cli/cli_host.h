#pragma once
// The link's host in a program without a window: the editor model a write packs and a read is
// applied to, with the two addresses; messages on standard error, real pauses and a precise
// one-second QTimer, the port text from the options or the user's settings, and the judge of a
// verified write's read-back.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/differences.h"
#include "editor/editor_model.h"
#include "link/link_host.h"

namespace ornak::cli {

// A box the window would have shown.
struct Message {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string informative;
};

class CliHost : public LinkHost {
public:
    // portText is what the link opens when the port is closed (the stored "Comm Port" or the
    // --port given); messages are handed to show as they come.
    CliHost(std::string portText, std::function<void(const Message&)> show);

    // The editor model the link works on: what a write packs, what a read is applied to, the
    // two addresses. A new configuration until a command opens a file into it.
    EditorModel& model() { return m_model; }

    const std::vector<Message>& messages() const { return m_messages; }
    // The last read-back judged, as settings that differ.
    const std::vector<Difference>& readBack() const { return m_readBack; }
    struct PanelReply {
        std::uint8_t address = 0;
        ReadData data{};
    };
    // The reply of a comparison, once it came.
    const std::optional<PanelReply>& panelReply() const { return m_panelReply; }
    bool setupAsked() const { return m_setupAsked; }

    // The one-second timer; its ticks reach the link through whoever connects to it.
    QTimer& timer() { return m_timer; }

    // LinkHost
    PanelConfig configSnapshot() const override;
    std::string currentAddressText() const override { return m_model.config().currentAddress; }
    std::string newAddressText() const override { return m_model.config().newAddress; }
    void setCurrentAddressText(const std::string& text) override {
        m_model.changeCurrentAddress(text);
    }
    ConfigTarget& configTarget() override { return m_model; }
    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative) override;
    void openSetupDialog() override;
    void pause(int milliseconds) override;
    void startTimer() override;
    void stopTimer() override { m_timer.stop(); }
    std::string storedPortText() const override { return m_portText; }
    std::vector<std::string> readBackDifferences(const ConfigBlock& written,
                                                 const ReadData& panel) const override;
    void panelRead(std::uint8_t replyAddress, const ReadData& data) override;

private:
    std::string m_portText;
    std::function<void(const Message&)> m_show;
    EditorModel m_model;
    std::vector<Message> m_messages;
    mutable std::vector<Difference> m_readBack;
    std::optional<PanelReply> m_panelReply;
    bool m_setupAsked = false;
    QTimer m_timer;
};

}  // namespace ornak::cli
