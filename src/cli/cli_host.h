#pragma once
// The link's host in a program without a window: the configuration to write and the one a read
// is applied to, the two addresses, messages on standard error, real pauses and a precise
// one-second QTimer, the port text from the options or the user's settings, and the outcome of
// the command run.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/window_config.h"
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
    // The outcome of the last command that ended, and a callback told of each.
    const std::optional<LinkOutcome>& outcome() const { return m_outcome; }
    void setOnOutcome(std::function<void()> ended) { m_ended = std::move(ended); }
    void clearOutcome() { m_outcome.reset(); }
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
    void report(const LinkOutcome& outcome) override;
    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative) override;
    void openSetupDialog() override;
    void pause(int milliseconds) override;
    std::int64_t nowMs() const override { return m_clock.elapsed(); }
    void startTimer() override;
    void stopTimer() override { m_timer.stop(); }
    std::string storedPortText() const override { return m_portText; }

private:
    std::string m_portText;
    std::function<void(const Message&)> m_show;
    PanelConfig m_toWrite;
    WindowConfig m_window;
    std::string m_newAddress = "1";
    std::vector<Message> m_messages;
    std::optional<LinkOutcome> m_outcome;
    std::function<void()> m_ended;
    bool m_setupAsked = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

}  // namespace ornak::cli
