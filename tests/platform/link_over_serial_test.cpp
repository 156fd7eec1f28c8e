// The link on the real serial adapter against the emulated panel: what reaches the panel,
// byte for byte and with its pauses, and what the user is told, over a real pseudo-terminal.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "memory_settings_store.h"
#include "serial_link_host.h"
#include "sim_process.h"
#include "wait_until.h"

namespace ornak {
namespace {

using test::SerialLinkRig;
using test::ShownMessage;
using test::SimProcess;

// How late the panel may read a frame that waits for it, on a busy machine.
constexpr double kPanelReadLatency = 0.100;
using test::kGenerousMs;

// clang-format off
// The three write frames of a new configuration with input 9 set to "NC" (B2 = FE), address 1.
const char* const kFrames[3] = {
    "01 21 2E FF FE FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
    " FF FF FF FF FF FF FF FF FF FF FF FF F0 01 19 10 F0 01 25 07",
    "01 22 1E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 CA D6",
    "01 23 24 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
    " 00 00 00 00 00 00 00 01 B8 D3",
};
// clang-format on

std::string hexOf(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += text.empty() ? "" : " ";
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

// A new configuration's block with the flashing rate 500 ms (B43 = 50) and 32 points (B44).
QString readableBlock() {
    QString hex;
    for (int k = 1; k <= 112; ++k) {
        int b = 0;
        if (k <= 40) {
            b = 0xFF;
        } else if (k == 41 || k == 45) {
            b = 0xF0;
        } else if (k == 42 || k == 46 || k == 112) {
            b = 1;
        } else if (k == 43) {
            b = 50;
        } else if (k == 44) {
            b = 32;
        }
        hex += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
    }
    return hex;
}

class LinkOverSerialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_store.setValue("Ports", "1", m_link.toStdString());
    }

    void startSim(QStringList options) {
        options << QStringLiteral("--state-file") << m_state;
        ASSERT_TRUE(m_sim.start(options, m_link)) << m_sim.error().toStdString();
    }

    QByteArray stateFile() const {
        QFile file(m_state);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    static void expectMessage(const ShownMessage& m, const std::string& text, MessageIcon icon) {
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.icon, icon);
    }

    QTemporaryDir m_dir;
    QString m_link = m_dir.filePath(QStringLiteral("panel"));
    QString m_state = m_dir.filePath(QStringLiteral("block.hex"));
    testing::MemorySettingsStore m_store;
    SimProcess m_sim;
    SerialLinkRig m_rig{m_store};
};

TEST_F(LinkOverSerialTest, WriteReachesThePanelByteExactWithItsPauses) {
    startSim({});
    m_rig.host.m_config.input(9).inputType = InputType::NC;
    m_rig.link.WriteConfig();
    ASSERT_TRUE(m_rig.waitForMessages(1, kGenerousMs));
    ASSERT_EQ(m_rig.host.m_messages.size(), 1U);
    expectMessage(m_rig.host.m_messages[0], "DOWNLOAD COMPLETED", MessageIcon::Information);

    const std::vector<test::SimLogLine> received = m_sim.log("RX");
    ASSERT_EQ(received.size(), 3U);
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(part + 1);
        EXPECT_EQ(hexOf(received[static_cast<std::size_t>(part)].bytes), kFrames[part]);
    }
    // The panel stamps a frame when it reads it, which on a busy machine can be a while after
    // the frame arrived; a link without its 250 ms pauses puts the frames a few ms apart.
    EXPECT_GE(received[1].seconds - received[0].seconds, 0.250 - kPanelReadLatency);
    EXPECT_GE(received[2].seconds - received[1].seconds, 0.250 - kPanelReadLatency);
    EXPECT_TRUE(stateFile().startsWith("FF FE FF")) << stateFile().toStdString();
    EXPECT_EQ(m_rig.link.state(), LinkState::Idle);
}

TEST_F(LinkOverSerialTest, ReadReplyIsTakenWholeAndApplied) {
    startSim({QStringLiteral("--address"), QStringLiteral("7"), QStringLiteral("--preload"),
              readableBlock()});
    m_rig.link.ReadConfig();
    ASSERT_TRUE(m_rig.waitForMessages(1, kGenerousMs));
    expectMessage(m_rig.host.m_messages[0], "UPLOAD COMPLETED", MessageIcon::Information);
    EXPECT_EQ(m_rig.host.m_config.currentAddress, "7");
    EXPECT_EQ(m_rig.host.m_config.flashingRate, 500);
    EXPECT_EQ(m_rig.host.m_config.pointCount, 32);
    EXPECT_FALSE(m_rig.host.m_timer.isActive()) << "a completed read stops the timer";
}

TEST_F(LinkOverSerialTest, AReplySplitByMoreThanThePauseIsNeverRecognised) {
    startSim({QStringLiteral("--split-reply"), QStringLiteral("1000")});
    const PanelConfig before = m_rig.host.m_config;
    m_rig.host.m_timer.stop();  // the read starts the timer: it fails on the fourth tick
    m_rig.link.ReadConfig();
    ASSERT_TRUE(m_rig.waitForMessages(1, 6000));
    ASSERT_EQ(m_rig.host.m_messages.size(), 1U);
    expectMessage(m_rig.host.m_messages[0], "UPLOAD FAIL.", MessageIcon::Error);
    EXPECT_EQ(m_rig.host.m_config, before);
    EXPECT_EQ(m_sim.log("TX").size(), 2U) << "the panel did answer, in two halves";
}

TEST_F(LinkOverSerialTest, AVanishedPanelIsReportedAndANewOneReached) {
    startSim({});
    m_rig.link.ReadConfig();
    ASSERT_TRUE(m_rig.waitForMessages(1, kGenerousMs));
    expectMessage(m_rig.host.m_messages[0], "UPLOAD COMPLETED", MessageIcon::Information);

    m_sim.kill();
    ASSERT_TRUE(test::waitUntil([&] { return !m_rig.port.isOpen(); }, kGenerousMs))
        << "the hang-up is noticed from the event loop";
    m_rig.link.ReadConfig();
    ASSERT_EQ(m_rig.host.m_messages.size(), 2U);
    expectMessage(m_rig.host.m_messages[1], "Invalid Port Number.", MessageIcon::None);
    EXPECT_NE(m_rig.host.m_messages[1].informative.find("No such file or directory"),
              std::string::npos)
        << m_rig.host.m_messages[1].informative;
    EXPECT_EQ(m_rig.host.m_setupOpened, 1);

    // The same editor, without a restart, reaches a new panel on the same path.
    startSim({});
    m_rig.link.ReadConfig();
    ASSERT_TRUE(m_rig.waitForMessages(3, kGenerousMs));
    expectMessage(m_rig.host.m_messages[2], "UPLOAD COMPLETED", MessageIcon::Information);
}

TEST_F(LinkOverSerialTest, APanelThatVanishesDuringAWriteFailsTheNextCommand) {
    startSim({});
    m_rig.link.WriteConfig();
    m_sim.kill();  // after the frames went out, before the acknowledge is read
    ASSERT_TRUE(m_rig.waitForMessages(1, 5000));
    expectMessage(m_rig.host.m_messages[0], "DOWNLOAD FAIL.", MessageIcon::Error);
    m_rig.link.WriteConfig();
    ASSERT_EQ(m_rig.host.m_messages.size(), 2U);
    expectMessage(m_rig.host.m_messages[1], "Invalid Port Number.", MessageIcon::None);
    EXPECT_FALSE(m_rig.port.isOpen());
}

}  // namespace
}  // namespace ornak
