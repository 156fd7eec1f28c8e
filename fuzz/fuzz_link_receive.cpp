// Drives the link with arbitrary receive events, ticks and commands over a fake port and a fake
// window. Whatever arrives, the link stays in one of its three states, keeps RxBuffer empty
// between events, changes the configuration only for a read reply that it awaited for the
// window, completes only on a reply that matches, and times out on the tick it should. A
// verified write's read-back is judged against the very block that was written and never
// changes the window; a comparison's reply is handed over whole, without a box.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "link/link.h"
#include "link/link_host.h"
#include "link/link_observer.h"
#include "link/serial_port.h"
#include "model/panel_config.h"
#include "protocol/address.h"
#include "protocol/block_layout.h"
#include "protocol/config_block.h"
#include "protocol/config_target.h"
#include "protocol/frames.h"
#include "protocol/unpack.h"

namespace {

using ornak::Bytes;
using ornak::ConfigBlock;
using ornak::Link;
using ornak::LinkState;
using ornak::PanelConfig;
using ornak::ReadData;
using ornak::ReadPurpose;
using ornak::WriteCheck;
using ornak::fuzz::Input;

class FakePort : public ornak::SerialPort {
public:
    bool isOpen() const override { return m_open; }
    void setPortNumber(std::int16_t number) override { m_number = number; }
    std::int16_t portNumber() const override { return m_number; }
    ornak::PortStatus open() override {
        m_open = true;
        return ornak::PortStatus::success();
    }
    ornak::PortStatus write(const Bytes& frame) override {
        // Every frame the editor sends ends with the CRC of what comes before it.
        FUZZ_CHECK(ornak::fuzz::endsWithValidCrc(frame));
        return ornak::PortStatus::success();
    }
    ornak::PortStatus drain() override { return ornak::PortStatus::success(); }
    Bytes takeInput() override {
        Bytes out;
        out.swap(m_waiting);
        return out;
    }

    Bytes m_waiting;

private:
    bool m_open = false;
    std::int16_t m_number = 0;
};

class Driver;

class FakeHost : public ornak::LinkHost {
public:
    explicit FakeHost(Driver& driver) : m_driver(driver), m_target(m_config) {}

    PanelConfig configSnapshot() const override { return m_config; }
    std::string currentAddressText() const override { return m_config.currentAddress; }
    std::string newAddressText() const override { return m_config.newAddress; }
    void setCurrentAddressText(const std::string& text) override { m_config.currentAddress = text; }
    void applyRead(std::uint8_t replyAddress, const ornak::ReadData& data) override {
        ornak::UnpackConfig(replyAddress, data, m_target);
    }
    void showMessage(const std::string& text, ornak::MessageIcon icon,
                     const std::string& informative) override;
    void report(const ornak::LinkOutcome& outcome) override;
    void openSetupDialog() override {}
    void pause(int) override {}
    std::int64_t nowMs() const override { return 0; }  // no clock: the durations are 0
    void startTimer() override { m_timerRunning = true; }
    void stopTimer() override { m_timerRunning = false; }
    std::string storedPortText() const override { return "1"; }

    PanelConfig m_config;
    std::vector<std::string> m_messages;
    std::vector<std::string> m_informatives;  // the further text of each message
    bool m_timerRunning = true;  // the window starts the timer when it is created

private:
    Driver& m_driver;
    ornak::PanelConfigTarget m_target;
};

// Every list index in range or -1; point count and flashing rate one of their values.
void checkConfigValid(const PanelConfig& c) {
    for (const ornak::InputSetting& s : c.inputs) {
        FUZZ_CHECK(s.delay >= -1 && s.delay <= 12);
    }
    FUZZ_CHECK(c.commonDelay >= -1 && c.commonDelay <= 12);
    FUZZ_CHECK(c.autoAckTime >= -1 && c.autoAckTime <= 239);
    FUZZ_CHECK(c.ringbackTime >= -1 && c.ringbackTime <= 119);
    FUZZ_CHECK(ornak::isPointCount(c.pointCount));
    FUZZ_CHECK(ornak::isFlashingRate(c.flashingRate));
}

bool isKnownMessage(const std::string& text) {
    for (const char* known : {"DOWNLOAD COMPLETED", "UPLOAD COMPLETED", "DOWNLOAD FAIL.",
                              "UPLOAD FAIL.", "Invalid Port Number.", "Please Select Time Delay",
                              "The new address must be a whole number from 0 to 255.",
                              "VERIFY FAIL."}) {
        if (text == known) {
            return true;
        }
    }
    return false;
}

// Address texts the window may hold; some cannot be sent, some name no reply address.
const char* const kAddressTexts[8] = {"1", "7", "255", "12.5", " 3 ", "0", "300", "abc"};

// The fingerprint of a written block as the read-back's box quotes it, worked out here with the
// plain CRC.
std::string fingerprintOf(const ConfigBlock& block) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X",
                  static_cast<unsigned>(ornak::fuzz::crc16Bitwise(block.data(), block.size())));
    return text;
}

// The block a write of config sends: packed, with frame 1's address byte.
ConfigBlock blockWritten(const PanelConfig& config) {
    ConfigBlock block{};
    FUZZ_CHECK(ornak::PackConfig(config, block).ok());
    const std::optional<std::uint8_t> address = ornak::AddressByteFromText(config.currentAddress);
    FUZZ_CHECK(address.has_value());
    block[ornak::layout::kAddress - 1] = *address;
    return block;
}

// What the fake window's judge calls a difference: the panel's first read byte against the
// block's first byte. The link must report whatever the judge says.
bool judgedDifferent(const ConfigBlock& written, const ReadData& panel) {
    return panel[0] != written[0];
}

// Listed as "INPUT 1 Contact: written NO, panel NC".
const ornak::Difference kJudgedDifference{1, ornak::Setting::Contact, "NO", "NC"};

class Driver : private ornak::LinkObserver {
public:
    explicit Driver(Input& in) : m_in(in), m_host(*this), m_link(m_port, m_host) {
        m_link.addObserver(*this);
        m_link.setReadBackJudge([this](const ConfigBlock& written, const ReadData& panel) {
            return judge(written, panel);
        });
    }

    void run() {
        const std::uint8_t setup = m_in.byte();
        m_boxRunsEvents = (setup & 0x80U) != 0;
        m_host.m_config.currentAddress = kAddressTexts[(setup >> 2) & 7U];
        m_host.m_config.newAddress = kAddressTexts[m_in.byte() & 7U];
        shapeConfig(m_in.byte());
        checkConfigValid(m_host.m_config);

        switch (setup & 3U) {
            case 0:
                break;  // idle
            case 1:
                read(ReadPurpose::Apply);
                break;
            case 2:
                write(WriteCheck::None);
                break;
            default:
                write(WriteCheck::ReadBack);
                break;
        }
        while (!m_in.empty()) {
            runOne();
        }
    }

    // One event taken from the input: a run of received bytes, a tick or a command. Boxes
    // shown meanwhile may run further events, as a modal box lets them through.
    void runOne() {
        ++m_events;
        const std::uint8_t op = m_in.byte();
        if (op < 0xC0) {
            std::size_t length = 0;
            if (op < 0x40) {
                length = ornak::kWriteAckLength;
            } else if (op < 0x80) {
                length = ornak::kReadReplyLength;
            } else if (op < 0xA0) {
                length = op & 0x1FU;
            } else {
                length = m_in.byte();
            }
            Bytes run = m_in.bytes(length);
            run.resize(length, 0);
            receive(run);
        } else if (op < 0xE0 || op >= 0xF8) {
            tick();
        } else if (op < 0xE6) {
            read(ReadPurpose::Apply);
        } else if (op < 0xE8) {
            read(ReadPurpose::Compare);
        } else if (op < 0xEE) {
            write(WriteCheck::None);
        } else if (op < 0xF0) {
            write(WriteCheck::ReadBack);
        } else {
            changeAddress();
        }
    }

    void showMessage(const std::string& text, const std::string& informative) {
        FUZZ_CHECK(isKnownMessage(text));
        m_host.m_messages.push_back(text);
        m_host.m_informatives.push_back(informative);
        ++m_boxes;
        if (!m_boxRunsEvents || m_depth >= kMaxDepth || m_in.empty()) {
            return;
        }
        // Events that arrive while the box is open.
        ++m_depth;
        for (int count = m_in.byte() % 4; count > 0 && !m_in.empty(); --count) {
            runOne();
        }
        --m_depth;
    }

    // The window's judge of a read-back: asked once the read-back's reply has ended the
    // transfer, with the block of the write that was acknowledged. Every judgement is kept:
    // the box that shows one may let a further verified write be judged before the event that
    // asked for the first returns.
    std::vector<ornak::Difference> judge(const ConfigBlock& written, const ReadData& panel) {
        FUZZ_CHECK(m_link.state() == LinkState::Idle);
        FUZZ_CHECK(written == m_lastWritten);
        m_judgements.push_back({written, panel});
        if (judgedDifferent(written, panel)) {
            return {kJudgedDifference};
        }
        return {};
    }

    // A comparison's reply, handed over once the transfer has ended.
    void panelRead(std::uint8_t replyAddress, const ReadData& data) {
        FUZZ_CHECK(m_link.state() == LinkState::Idle);
        ++m_panelReads;
        m_panelReadAddress = replyAddress;
        m_panelReadData = data;
    }

private:
    static constexpr int kMaxDepth = 3;

    // Picks a starting configuration: the defaults, or one with unselected times or delays,
    // or with the last entries of the lists selected.
    void shapeConfig(std::uint8_t choice) {
        PanelConfig& c = m_host.m_config;
        switch (choice % 4) {
            case 1:
                c.autoAckEnabled = true;
                c.autoAckTime = -1;
                break;
            case 2:
                for (auto& s : c.inputs) {
                    s.delay = 12;
                }
                c.inputs[choice % ornak::kInputCount].delay = -1;
                c.ringbackEnabled = true;
                c.ringbackTime = 119;
                break;
            case 3:
                c.autoAckEnabled = true;
                c.autoAckTime = 239;
                c.pointCount = 64;
                c.flashingRate = 1000;
                break;
            default:
                break;
        }
    }

    // Runs one handler and checks what must hold after every event.
    template <typename Handler>
    void step(Handler handler) {
        handler();
        checkAfterEvent();
    }

    // "ReadConfig." or "Compare With Panel". The fake port never fails, so a read always
    // starts, whatever waited before, with a fresh count.
    void read(ReadPurpose purpose) {
        const int boxesBefore = m_boxes;
        step([this, purpose] {
            if (purpose == ReadPurpose::Compare) {
                m_link.CompareWithPanel();
            } else {
                m_link.ReadConfig();
            }
        });
        FUZZ_CHECK(m_boxes == boxesBefore);
        FUZZ_CHECK(m_link.state() == LinkState::Upload);
        FUZZ_CHECK(m_link.readPurpose() == purpose);
        FUZZ_CHECK(m_link.tickCount() == 0 && m_host.m_timerRunning);
    }

    // "WriteConfig.", verified or not. The calls in progress are kept innermost last, since a
    // refusal's box may let a further write through before the outer one returns.
    void write(WriteCheck check) {
        step([this, check] {
            m_writeCalls.push_back(check);
            m_link.WriteConfig(check);
            m_writeCalls.pop_back();
        });
    }

    // LinkObserver. A write is waited for from the moment it started: the innermost call in
    // progress started it, with the configuration as it is now (nothing ran in between).
    void transferStarted(ornak::Transfer transfer) override {
        if (transfer != ornak::Transfer::Write) {
            return;
        }
        FUZZ_CHECK(!m_writeCalls.empty());
        m_waitingCheck = m_writeCalls.back();
        m_lastWritten = blockWritten(m_host.m_config);
    }
    void frameSent(const Bytes&) override {}
    void bytesReceived(const Bytes&, const std::string&) override {}
    void transferAbandoned(ornak::Transfer) override {}
    void transferCompleted(ornak::Transfer) override {}
    void transferTimedOut(ornak::Transfer, int) override {}
    void commandFailed(const std::string&) override {}

    void checkAfterEvent() {
        const LinkState s = m_link.state();
        FUZZ_CHECK(s == LinkState::Idle || s == LinkState::Upload || s == LinkState::Download);
        const std::string text = ornak::toText(s);
        FUZZ_CHECK(text == "IDLE" || text == "UPLOAD" || text == "DOWNLOAD");
        FUZZ_CHECK(m_link.rxBuffer().empty());
        if (s == LinkState::Idle) {
            FUZZ_CHECK(m_link.tickCount() == 0);
        }
        FUZZ_CHECK(m_link.tickCount() >= 0);
        checkConfigValid(m_host.m_config);
    }

    void receive(const Bytes& run) {
        const LinkState before = m_link.state();
        const std::int16_t countBefore = m_link.tickCount();
        const PanelConfig configBefore = m_host.m_config;
        const std::optional<std::uint8_t> replyFrom =
            ornak::ReplyAddressFromText(configBefore.currentAddress);
        const int boxesBefore = m_boxes;
        const int eventsBefore = m_events;
        const std::size_t messagesBefore = m_host.m_messages.size();
        const ReadPurpose purposeBefore = m_link.readPurpose();
        const WriteCheck checkBefore = m_waitingCheck;
        const std::size_t judgedBefore = m_judgements.size();
        const int panelReadsBefore = m_panelReads;

        m_port.m_waiting = run;
        m_link.onBytesArrived();
        checkAfterEvent();
        FUZZ_CHECK(m_port.m_waiting.empty());
        // Events let through by this event's own box may have changed anything since.
        const bool inner = m_events != eventsBefore;

        if (before == LinkState::Upload && run.size() == ornak::kReadReplyLength) {
            ReadData data{};
            std::copy(run.begin() + 3, run.begin() + 116, data.begin());
            checkReadReply(purposeBefore, run[0], data, configBefore, messagesBefore, judgedBefore,
                           inner);
            if (purposeBefore == ReadPurpose::Compare) {
                FUZZ_CHECK(m_panelReads == panelReadsBefore + 1);
                FUZZ_CHECK(m_boxes == boxesBefore);
            }
            if (purposeBefore == ReadPurpose::VerifyWrite && !inner) {
                FUZZ_CHECK(m_judgements.size() == judgedBefore + 1);
            }
            return;
        }
        if (before == LinkState::Download && run.size() == ornak::kWriteAckLength) {
            // Any 4 bytes awaited as an acknowledge are kept, matching or not (until an event
            // let through by the completion box brings others).
            for (std::size_t i = 0; i < run.size() && !inner; ++i) {
                FUZZ_CHECK(m_link.ackBytes()[i] == run[i]);
            }
            if (replyFrom && run[0] == *replyFrom && run[1] == 0x21 &&
                checkBefore == WriteCheck::ReadBack) {
                // A verified write goes on to its read-back at once, without a box.
                FUZZ_CHECK(m_boxes == boxesBefore);
                FUZZ_CHECK(m_link.state() == LinkState::Upload);
                FUZZ_CHECK(m_link.readPurpose() == ReadPurpose::VerifyWrite);
                FUZZ_CHECK(m_link.tickCount() == 0 && m_host.m_timerRunning);
                FUZZ_CHECK(m_host.m_config == configBefore);
                return;
            }
            if (replyFrom && run[0] == *replyFrom && run[1] == 0x21) {
                FUZZ_CHECK(m_host.m_messages.at(messagesBefore) == "DOWNLOAD COMPLETED");
                if (!inner) {
                    FUZZ_CHECK(m_link.state() == LinkState::Idle);
                    FUZZ_CHECK(m_host.m_config == configBefore);
                }
                return;
            }
        }
        // Not a reply: dropped without a word, and the link goes on waiting as before.
        FUZZ_CHECK(m_boxes == boxesBefore);
        FUZZ_CHECK(m_link.state() == before);
        FUZZ_CHECK(m_link.tickCount() == countBefore);
        FUZZ_CHECK(m_host.m_config == configBefore);
    }

    // A whole read reply came for the waiting read: applied to the window, handed over, or
    // judged against the block written, as the read was meant. A read-back's judgement is the
    // first one made during the event (judgedBefore), whatever its box let through after it.
    void checkReadReply(ReadPurpose purpose, std::uint8_t replyAddress, const ReadData& data,
                        const PanelConfig& configBefore, std::size_t messagesBefore,
                        std::size_t judgedBefore, bool inner) {
        PanelConfig expected = configBefore;
        switch (purpose) {
            case ReadPurpose::Apply: {
                ornak::PanelConfigTarget target(expected);
                ornak::UnpackConfig(replyAddress, data, target);
                FUZZ_CHECK(m_host.m_messages.at(messagesBefore) == "UPLOAD COMPLETED");
                if (!inner) {
                    FUZZ_CHECK(m_link.replyAddress() == replyAddress);
                }
                break;
            }
            case ReadPurpose::Compare:
                FUZZ_CHECK(m_panelReadAddress == replyAddress);
                FUZZ_CHECK(m_panelReadData == data);
                break;
            case ReadPurpose::VerifyWrite: {
                FUZZ_CHECK(m_judgements.size() > judgedBefore);
                const Judgement& judged = m_judgements[judgedBefore];
                FUZZ_CHECK(judged.panel == data);
                const bool differs = judgedDifferent(judged.written, data);
                FUZZ_CHECK(m_host.m_messages.at(messagesBefore) ==
                           (differs ? "VERIFY FAIL." : "DOWNLOAD COMPLETED"));
                FUZZ_CHECK(m_host.m_informatives.at(messagesBefore) ==
                           (differs ? std::string("INPUT 1 Contact: written NO, panel NC")
                                    : "Read back and verified. Fingerprint " +
                                          fingerprintOf(judged.written) + "."));
                break;
            }
        }
        if (!inner) {
            FUZZ_CHECK(m_host.m_config == expected);
            FUZZ_CHECK(m_link.state() == LinkState::Idle);
            FUZZ_CHECK(!m_host.m_timerRunning);
        }
    }

    void tick() {
        const LinkState before = m_link.state();
        const ReadPurpose purposeBefore = m_link.readPurpose();
        const std::int16_t countBefore = m_link.tickCount();
        const PanelConfig configBefore = m_host.m_config;
        const std::size_t messagesBefore = m_host.m_messages.size();
        const int eventsBefore = m_events;

        m_link.onTick();
        checkAfterEvent();
        if (m_events != eventsBefore) {
            return;  // the failure box let events through
        }
        FUZZ_CHECK(m_host.m_config == configBefore);
        // A fresh count fails on its limit; while the failure box of an earlier tick is open
        // the count runs on past the limit without a second box.
        if (before == LinkState::Download && countBefore == Link::kWriteTimeoutTicks - 1) {
            FUZZ_CHECK(m_host.m_messages.at(messagesBefore) == "DOWNLOAD FAIL.");
            FUZZ_CHECK(m_link.state() == LinkState::Idle && !m_host.m_timerRunning);
        } else if (before == LinkState::Upload && countBefore == Link::kReadTimeoutTicks - 1) {
            // A read-back that never came fails the verification, not the read.
            FUZZ_CHECK(m_host.m_messages.at(messagesBefore) ==
                       (purposeBefore == ReadPurpose::VerifyWrite ? "VERIFY FAIL."
                                                                  : "UPLOAD FAIL."));
            if (purposeBefore == ReadPurpose::VerifyWrite) {
                FUZZ_CHECK(m_host.m_informatives.at(messagesBefore) ==
                           "The panel acknowledged the write but did not answer the read-back.");
            }
            FUZZ_CHECK(m_link.state() == LinkState::Idle && !m_host.m_timerRunning);
        } else {
            FUZZ_CHECK(m_host.m_messages.size() == messagesBefore);
            FUZZ_CHECK(m_link.state() == before);
            if (before != LinkState::Idle && countBefore < INT16_MAX) {
                FUZZ_CHECK(m_link.tickCount() == countBefore + 1);
            }
        }
    }

    void changeAddress() {
        PanelConfig expected = m_host.m_config;
        // A new address other than the plain digits of 0 to 255 is refused before anything else.
        const bool replyable = ornak::BusAddressFromText(expected.newAddress).has_value();
        const bool sendable =
            replyable &&
            ornak::AddressChangeFrame(expected.currentAddress, expected.newAddress).has_value();
        if (sendable) {
            expected.currentAddress = expected.newAddress;
        }
        const LinkState before = m_link.state();
        const std::size_t messagesBefore = m_host.m_messages.size();
        const int eventsBefore = m_events;

        step([this] { m_link.ChangeAddress(); });

        FUZZ_CHECK(m_host.m_messages.at(messagesBefore) ==
                   (!replyable ? "The new address must be a whole number from 0 to 255."
                    : sendable ? "DOWNLOAD COMPLETED"
                               : "Invalid Port Number."));
        if (m_events == eventsBefore) {
            FUZZ_CHECK(m_host.m_config == expected);
            FUZZ_CHECK(m_link.state() == before);
        }
    }

    Input& m_in;
    FakePort m_port;
    FakeHost m_host;
    Link m_link;
    bool m_boxRunsEvents = false;
    int m_depth = 0;
    int m_boxes = 0;
    int m_events = 0;
    // The writes in progress, innermost last; the check and block of the write last started.
    std::vector<WriteCheck> m_writeCalls;
    WriteCheck m_waitingCheck = WriteCheck::None;
    ConfigBlock m_lastWritten{};
    // What the judge was given, every time in order; what the comparison was given last, and
    // how often.
    struct Judgement {
        ConfigBlock written;
        ReadData panel;
    };
    std::vector<Judgement> m_judgements;
    int m_panelReads = 0;
    std::uint8_t m_panelReadAddress = 0;
    ReadData m_panelReadData{};
};

void FakeHost::showMessage(const std::string& text, ornak::MessageIcon,
                           const std::string& informative) {
    m_driver.showMessage(text, informative);
}

void FakeHost::report(const ornak::LinkOutcome& outcome) {
    if (outcome.command == ornak::LinkCommand::Compare && outcome.reply) {
        m_driver.panelRead(outcome.reply->replyAddress, outcome.reply->data);
    }
    ornak::LinkHost::report(outcome);
}

}  // namespace

// Input: a setup byte (bits 0-1: stay idle (0), wait for a read (1), a write (2) or a verified
// write (3); bits 2-4: the current address text; bit 7: boxes let events through), a byte for
// the new address text, a byte for the starting configuration; then events, each an operation
// byte: below 0x40 a 4-byte run, below 0x80 a 117-byte run, below 0xA0 a run of 0 to 31 bytes,
// below 0xC0 a run whose length is the next byte, below 0xE0 or from 0xF8 a tick, 0xE0-0xE5
// ReadConfig, 0xE6-0xE7 CompareWithPanel, 0xE8-0xED WriteConfig, 0xEE-0xEF a verified
// WriteConfig, 0xF0-0xF7 ChangeAddress. A run's bytes follow its operation byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Driver driver(in);
    driver.run();
    return 0;
}
