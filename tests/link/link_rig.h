#pragma once
// A link wired to the scripted serial port and a window on a virtual clock. Time moves only when
// the link pauses or when the rig runs its event loop; the loop delivers the one-second ticks
// and the arrivals of bytes in time order, also while a modal box is "open".

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/link.h"
#include "link/link_host.h"
#include "protocol/config_target.h"
#include "protocol/unpack.h"
#include "scripted_port.h"
#include "virtual_clock.h"

namespace ornak::test {

struct Shown {
    std::string text;
    MessageIcon icon;
    std::string informative;
    Millis at;
    int depth;  // 1 for a box over the window, 2 for one over another box
};

// Every transfer in the link tests starts at this time; the timer ticks at 1000, 2000, ...
constexpr Millis kCommandAt = 100;

// The boxes' texts, in the order they were shown.
inline std::vector<std::string> texts(const std::vector<Shown>& shown) {
    std::vector<std::string> result;
    for (const Shown& s : shown) {
        result.push_back(s.text);
    }
    return result;
}

class FakeHost : public LinkHost {
public:
    static constexpr Millis kTickMs = 1000;

    explicit FakeHost(Clock& clock) : m_clock(clock) {}

    // The window's fields; a read is applied to them, the boxes show them.
    PanelConfig shown;
    std::string storedPort = "1";

    // The one-second timer runs from program start.
    bool timerRunning = true;
    Millis nextTick = kTickMs;

    std::vector<Shown> messages;
    // "box:<text>", "closed:<text>" and "setup" in the order they happened.
    mutable std::vector<std::string> log;
    std::vector<int> pauses;
    // Runs while a box is open, before the user closes it.
    std::function<void(const Shown&)> whileOpen;
    // Runs at the end of every pause, with the clock already moved on.
    std::function<void()> afterPause;

    PanelConfig configSnapshot() const override { return shown; }
    std::string currentAddressText() const override {
        ++currentAddressReads;
        return shown.currentAddress;
    }
    std::string newAddressText() const override { return shown.newAddress; }
    void setCurrentAddressText(const std::string& text) override { shown.currentAddress = text; }
    void applyRead(std::uint8_t replyAddress, const ReadData& data) override {
        UnpackConfig(replyAddress, data, m_target);
    }

    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative) override {
        ++m_depth;
        const Shown box{text, icon, informative, m_clock.now, m_depth};
        messages.push_back(box);
        log.push_back("box:" + text);
        if (whileOpen) {
            whileOpen(box);
        }
        log.push_back("closed:" + text);
        --m_depth;
    }
    void openSetupDialog() override { log.push_back("setup"); }

    void pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        m_clock.now += milliseconds;
        if (afterPause) {
            afterPause();
        }
    }
    void startTimer() override {
        if (!timerRunning) {
            timerRunning = true;
            nextTick = m_clock.now + kTickMs;
        }
    }
    void stopTimer() override { timerRunning = false; }
    std::string storedPortText() const override { return storedPort; }

    // Judges a verified write's read-back instead of the link's own judge, when set.
    std::function<std::vector<Difference>(const ConfigBlock&, const ReadData&)> judge;
    struct PanelRead {
        std::uint8_t address;
        ReadData data;
    };
    // The replies of comparisons, and "judged" / "panelRead" in the log when they happen.
    std::vector<PanelRead> panelReads;
    // Every outcome reported, in order.
    std::vector<LinkOutcome> outcomes;

    void report(const LinkOutcome& outcome) override {
        outcomes.push_back(outcome);
        if (outcome.command == LinkCommand::Compare && outcome.reply) {
            log.push_back("panelRead");
            panelReads.push_back({outcome.reply->replyAddress, outcome.reply->data});
        }
        LinkHost::report(outcome);
    }
    std::int64_t nowMs() const override { return m_clock.now; }

    mutable int currentAddressReads = 0;

private:
    Clock& m_clock;
    PanelConfigTarget m_target{shown};
    int m_depth = 0;
};

// The link of one window, with its port and the event loop around it.
class Rig {
public:
    Clock clock;
    ScriptedPort port{&clock};
    FakeHost host{clock};
    Link link{port, host};

    Rig() {
        link.setReadBackJudge([this](const ConfigBlock& written, const ReadData& panel) {
            host.log.push_back("judged");
            return host.judge ? host.judge(written, panel) : verifyDifferences(written, panel);
        });
    }

    // Delivers every tick and arrival due up to until, in time order. An event that fell due
    // while the thread was blocked is delivered as soon as it is free again, and a timer that
    // missed ticks meanwhile ticks once.
    void runUntil(Millis until) {
        for (;;) {
            Millis arrival = 0;
            const bool hasArrival = port.nextArrival(arrival);
            const bool hasTick = host.timerRunning;
            const Millis tick = host.nextTick;
            if (hasArrival && arrival <= until && (!hasTick || arrival <= tick)) {
                clock.now = std::max(clock.now, arrival);
                port.markReported(arrival);
                link.onBytesArrived();
            } else if (hasTick && tick <= until) {
                clock.now = std::max(clock.now, tick);
                while (host.nextTick <= clock.now) {
                    host.nextTick += FakeHost::kTickMs;
                }
                link.onTick();
            } else {
                break;
            }
        }
        clock.now = std::max(clock.now, until);
    }
    void runFor(Millis duration) { runUntil(clock.now + duration); }

    // Time at which the last frame was written.
    Millis lastFrameAt() const { return port.written.empty() ? -1 : port.written.back().at; }
};

}  // namespace ornak::test
