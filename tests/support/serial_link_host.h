#pragma once
// The link on the real serial adapter with a small window-less host. Pauses block the thread
// (QThread::msleep) and the one-second timer is a QTimer, as in the window; messages are
// recorded and return at once instead of showing a modal box.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/link_host.h"
#include "platform/qt_serial_port.h"
#include "protocol/config_target.h"
#include "protocol/unpack.h"
#include "settings/settings_store.h"

namespace ornak::test {

struct ShownMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string informative;
    std::chrono::steady_clock::time_point shownAt;
};

class SerialLinkHost : public LinkHost {
public:
    PanelConfig configSnapshot() const override { return m_config; }
    std::string currentAddressText() const override { return m_config.currentAddress; }
    std::string newAddressText() const override { return m_config.newAddress; }
    void setCurrentAddressText(const std::string& text) override { m_config.currentAddress = text; }
    void applyRead(std::uint8_t replyAddress, const ReadData& data) override {
        UnpackConfig(replyAddress, data, m_target);
    }
    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative) override {
        m_messages.push_back({text, icon, informative, std::chrono::steady_clock::now()});
    }
    void openSetupDialog() override { ++m_setupOpened; }
    void pause(int milliseconds) override;
    std::int64_t nowMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void startTimer() override;
    void stopTimer() override { m_timer.stop(); }
    std::string storedPortText() const override { return m_portText; }

    PanelConfig m_config;
    std::string m_portText = "1";
    std::vector<ShownMessage> m_messages;
    int m_setupOpened = 0;
    QTimer m_timer;

private:
    PanelConfigTarget m_target{m_config};
};

// The adapter, the host and the link, wired as the window wires them: receive notifications
// and ticks reach the link from the event loop.
class SerialLinkRig {
public:
    explicit SerialLinkRig(const SettingsStore& store);

    // Runs the event loop until a message count of at least count, or timeoutMs passed.
    bool waitForMessages(std::size_t count, int timeoutMs);

    SerialLinkHost host;
    QtSerialPort port;
    Link link;
};

}  // namespace ornak::test
