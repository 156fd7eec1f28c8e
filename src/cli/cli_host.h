#pragma once
// The link's host in a program without a window: the configuration to write and the one a read
// is applied to, the two addresses, messages on standard error, real pauses and a precise
// one-second QTimer, the port text from the options or the user's settings, and the judge of a
// verified write's read-back.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/window_config.h"
#include "document/differences.h"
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

    // What WriteConfig packs; its current address is replaced by the host's.
    void setConfigToWrite(const PanelConfig& config) { m_toWrite = config; }
    // The configuration a read is applied to, with its current address.
    WindowConfig& window() { return m_window; }
    void setNewAddress(const std::string& text) { m_newAddress = text; }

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
    std::string currentAddressText() const override { return m_window.currentAddress(); }
    std::string newAddressText() const override { return m_newAddress; }
    void setCurrentAddressText(const std::string& text) override {
        m_window.setCurrentAddress(text);
    }
    ConfigTarget& configTarget() override { return m_window; }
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
    PanelConfig m_toWrite;
    WindowConfig m_window;
    std::string m_newAddress = "1";
    std::vector<Message> m_messages;
    mutable std::vector<Difference> m_readBack;
    std::optional<PanelReply> m_panelReply;
    bool m_setupAsked = false;
    QTimer m_timer;
};

}  // namespace ornak::cli
