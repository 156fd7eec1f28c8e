#pragma once
// The link's host in a program without a window: the editor model a write packs and a read is
// applied to, with the two addresses; messages on standard error, real pauses and a precise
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
    // The outcome of the last command that ended, and a callback told of each.
    const std::optional<LinkOutcome>& outcome() const { return m_outcome; }
    void setOnOutcome(std::function<void()> ended) { m_ended = std::move(ended); }
    void clearOutcome() { m_outcome.reset(); }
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
    void applyRead(std::uint8_t replyAddress, const ReadData& data) override {
        m_model.applyRead(replyAddress, data);
    }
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
    EditorModel m_model;
    std::vector<Message> m_messages;
    std::optional<LinkOutcome> m_outcome;
    std::function<void()> m_ended;
    bool m_setupAsked = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

}  // namespace ornak::cli
