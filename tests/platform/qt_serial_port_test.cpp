// The QSerialPort adapter against the emulated panel on a pseudo-terminal: bytes pass
// unchanged, arrivals are announced once, a reply is taken whole after the link's pause,
// writes drain within their bound, and a vanished device is noticed and reached again.

#include "platform/qt_serial_port.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <memory>

#include "memory_settings_store.h"
#include "sim_process.h"
#include "wait_until.h"

namespace ornak {
namespace {

using test::runEvents;
using test::SimProcess;
using test::waitUntil;

const Bytes kReadRequest = {0xAA, 0x20, 0x7E, 0xC8};
constexpr int kLinkPauseMs = 500;
using test::kGenerousMs;

class QtSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_store.setValue("Ports", "1", m_link.toStdString());
    }

    void startSim(const QStringList& options) {
        ASSERT_TRUE(m_sim.start(options, m_link)) << m_sim.error().toStdString();
    }

    // A port on the simulator, opened; the number is port 1, named by "Ports/1".
    void openPort() {
        m_port = std::make_unique<QtSerialPort>(m_store);
        m_port->setPortNumber(1);
        const PortStatus opened = m_port->open();
        ASSERT_TRUE(opened.ok) << opened.reason;
    }

    void send(const Bytes& frame) {
        PortStatus status = m_port->write(frame);
        ASSERT_TRUE(status.ok) << status.reason;
        status = m_port->drain();
        ASSERT_TRUE(status.ok) << status.reason;
    }

    // Takes bytes as they come until at least size have arrived or a generous time has passed;
    // for tests about what arrives, not when.
    Bytes takeAtLeast(std::size_t size) {
        Bytes taken;
        waitUntil(
            [&] {
                const Bytes more = m_port->takeInput();
                taken.insert(taken.end(), more.begin(), more.end());
                return taken.size() >= size;
            },
            kGenerousMs);
        return taken;
    }

    // What the link does in a receive event: pause, then take every waiting byte.
    void handleLikeTheLink() {
        QObject::connect(m_port.get(), &QtSerialPort::bytesArrived, [this] {
            QThread::msleep(kLinkPauseMs);
            m_taken.push_back(m_port->takeInput());
        });
    }

    QTemporaryDir m_dir;
    QString m_link = m_dir.filePath(QStringLiteral("panel"));
    testing::MemorySettingsStore m_store;
    SimProcess m_sim;
    std::unique_ptr<QtSerialPort> m_port;
    std::vector<Bytes> m_taken;
};

TEST_F(QtSerialPortTest, EveryByteValueReachesThePanelUnchanged) {
    startSim({QStringLiteral("--no-pacing")});
    openPort();
    Bytes all(256);
    for (int v = 0; v < 256; ++v) {
        all[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
    }
    send(all);
    // The panel accounts for every byte it reads in exactly one log line, in order.
    Bytes seen;
    ASSERT_TRUE(waitUntil(
        [&] {
            seen.clear();
            for (const test::SimLogLine& line : m_sim.log()) {
                if (line.tag.rfind("RX", 0) == 0) {
                    seen.insert(seen.end(), line.bytes.begin(), line.bytes.end());
                }
            }
            return seen.size() >= all.size();
        },
        kGenerousMs));
    EXPECT_EQ(seen, all);
}

TEST_F(QtSerialPortTest, EveryByteValueReachesTheEditorUnchanged) {
    // Three panels whose blocks together hold all 256 values; each block goes out as R1 to
    // R111 of the read reply (B46 is not part of it).
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Bytes block(112);
        Bytes expectedData;
        int next = run * 111;
        for (std::size_t k = 0; k < block.size(); ++k) {
            block[k] = static_cast<std::uint8_t>(k == 45 ? 0x01 : next++ % 256);
            if (k != 45) {
                expectedData.push_back(block[k]);
            }
        }
        QString hex;
        for (const std::uint8_t b : block) {
            hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
        }
        startSim({QStringLiteral("--no-pacing"), QStringLiteral("--preload"), hex});
        openPort();
        send(kReadRequest);
        const Bytes reply = takeAtLeast(117);
        ASSERT_EQ(reply.size(), 117U);
        ASSERT_TRUE(m_sim.waitForLines("TX", 1, kGenerousMs));
        EXPECT_EQ(reply, m_sim.log("TX")[0].bytes);
        EXPECT_EQ(Bytes(reply.begin() + 3, reply.begin() + 114), expectedData);
        m_port.reset();
        m_sim.kill();
    }
}

TEST_F(QtSerialPortTest, TakesTheWholeReplyAfterThePauseWithoutEvents) {
    // No event loop runs between the request and the take, as in the link's receive event:
    // the bytes are still in the operating system when takeInput is called.
    startSim({});
    openPort();
    send(kReadRequest);
    QThread::msleep(kLinkPauseMs);
    EXPECT_EQ(m_port->takeInput().size(), 117U);
    EXPECT_TRUE(m_port->takeInput().empty());
}

struct ArrivalCase {
    const char* name;
    QStringList options;
    std::vector<std::size_t> takenSizes;  // one entry per announced arrival
};

TEST_F(QtSerialPortTest, AnnouncesEachArrivalOnceAndNeverWithoutBytes) {
    // clang-format off
    const ArrivalCase cases[] = {
        {"paced reply", {}, {117}},
        {"unpaced reply", {"--no-pacing"}, {117}},
        {"reply cut to 116", {"--reply-length", "116"}, {116}},
        // The second half arrives after the link has taken the first: never joined.
        {"reply split by 1 s", {"--split-reply", "1000"}, {58, 59}},
        {"two replies 1.2 s apart", {"--answer-twice", "--twice-gap", "1200"}, {117, 117}},
    };
    // clang-format on
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_taken.clear();
        startSim(c.options);
        openPort();
        handleLikeTheLink();
        send(kReadRequest);
        std::size_t expectedBytes = 0;
        for (const std::size_t size : c.takenSizes) {
            expectedBytes += size;
        }
        const auto takenBytes = [&] {
            std::size_t total = 0;
            for (const Bytes& b : m_taken) {
                total += b.size();
            }
            return total;
        };
        waitUntil([&] { return takenBytes() >= expectedBytes; }, 2 * kGenerousMs);
        // Time for one more receive event: an announcement after the last take, with or
        // without bytes, would be recorded.
        runEvents(kLinkPauseMs + 500);
        std::vector<std::size_t> sizes;
        for (const Bytes& b : m_taken) {
            sizes.push_back(b.size());
        }
        EXPECT_EQ(sizes, c.takenSizes);
        m_port.reset();
        m_sim.kill();
    }
}

TEST_F(QtSerialPortTest, ArrivalsDuringANestedEventLoopAreAnnounced) {
    // A receive event that shows a modal box runs a nested event loop; the next reply must
    // still be announced while it runs.
    startSim({QStringLiteral("--no-pacing")});
    openPort();
    int announced = 0;
    QObject::connect(m_port.get(), &QtSerialPort::bytesArrived, [&] {
        ++announced;
        m_port->takeInput();
        if (announced == 1) {
            send(kReadRequest);
            waitUntil([&] { return announced >= 2; }, kGenerousMs);
        }
    });
    send(kReadRequest);
    waitUntil([&] { return announced >= 2; }, 2 * kGenerousMs);
    EXPECT_EQ(announced, 2);
}

TEST_F(QtSerialPortTest, DrainWaitsForTheFrameAndIsBounded) {
    startSim({QStringLiteral("--no-pacing")});
    openPort();
    send(kReadRequest);
    EXPECT_TRUE(m_sim.waitForLines("RX", 1, kGenerousMs));

    // A panel that stops reading: the pseudo-terminal fills up and the bytes cannot leave.
    ASSERT_EQ(::kill(static_cast<pid_t>(m_sim.processId()), SIGSTOP), 0);
    const Bytes lots(1 << 20, 0x00);
    ASSERT_TRUE(m_port->write(lots).ok);
    QElapsedTimer clock;
    clock.start();
    const PortStatus drained = m_port->drain();
    const qint64 took = clock.elapsed();
    ::kill(static_cast<pid_t>(m_sim.processId()), SIGCONT);
    EXPECT_FALSE(drained.ok);
    EXPECT_EQ(drained.reason, "The port did not send the data within 3 s.");
    EXPECT_GE(took, QtSerialPort::kDrainTimeoutMs - 50);
    EXPECT_LT(took, QtSerialPort::kDrainTimeoutMs + 1000);
    EXPECT_TRUE(m_port->isOpen()) << "a slow line is not a vanished device";
}

struct VanishCase {
    const char* name;
    bool eventsAfterKill;  // whether the event loop ran before the next command
};

TEST_F(QtSerialPortTest, AVanishedPanelIsNoticedAndReachedAgain) {
    for (const VanishCase c : {VanishCase{"noticed by the event loop", true},
                               VanishCase{"noticed by the next write", false}}) {
        SCOPED_TRACE(c.name);
        startSim({QStringLiteral("--no-pacing")});
        openPort();
        send(kReadRequest);
        ASSERT_TRUE(m_sim.waitForLines("TX", 1, kGenerousMs));
        m_port->takeInput();

        m_sim.kill();
        if (c.eventsAfterKill) {
            EXPECT_TRUE(waitUntil([&] { return !m_port->isOpen(); }, kGenerousMs));
        } else {
            const PortStatus written = m_port->write(kReadRequest);
            const PortStatus drained = written.ok ? m_port->drain() : written;
            EXPECT_FALSE(drained.ok);
            EXPECT_FALSE(drained.reason.empty());
            EXPECT_FALSE(m_port->isOpen());
        }
        // The stale symlink names no device now.
        const PortStatus reopened = m_port->open();
        EXPECT_FALSE(reopened.ok);
        EXPECT_NE(reopened.reason.find("No such file or directory"), std::string::npos)
            << reopened.reason;
        EXPECT_FALSE(m_port->isOpen());

        // A new panel on the same path, the same adapter object.
        startSim({QStringLiteral("--no-pacing")});
        const PortStatus again = m_port->open();
        ASSERT_TRUE(again.ok) << again.reason;
        send(kReadRequest);
        EXPECT_EQ(takeAtLeast(117).size(), 117U);
        m_port.reset();
        m_sim.kill();
    }
}

TEST_F(QtSerialPortTest, ThePanelOutlivesAnEditorClosingThePort) {
    startSim({QStringLiteral("--no-pacing")});
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        openPort();
        send(kReadRequest);
        EXPECT_EQ(takeAtLeast(117).size(), 117U);
        m_port.reset();  // the editor ends and closes the device
    }
    // SIGTERM: a clean exit that takes the symlink away.
    EXPECT_TRUE(m_sim.terminate());
    EXPECT_FALSE(QFileInfo::exists(m_link) || QFileInfo(m_link).isSymLink());
}

TEST_F(QtSerialPortTest, OpenFailuresCarryTheReason) {
    m_store.setValue("Ports", "2", "/nonexistent/ttyORNAK");
    struct Case {
        std::int16_t number;
        const char* reasonPart;
    };
    for (const Case c : {Case{0, "port numbers start at 1"}, Case{-3, "port numbers start at 1"},
                         Case{2, "/nonexistent/ttyORNAK: No such file or directory"}}) {
        SCOPED_TRACE(c.number);
        QtSerialPort port(m_store);
        port.setPortNumber(c.number);
        const PortStatus opened = port.open();
        EXPECT_FALSE(opened.ok);
        EXPECT_NE(opened.reason.find(c.reasonPart), std::string::npos) << opened.reason;
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(port.write(kReadRequest).ok);
        EXPECT_TRUE(port.takeInput().empty());
    }
}

TEST_F(QtSerialPortTest, PortNumberIsKeptWhileOpen) {
    startSim({});
    openPort();
    m_port->setPortNumber(5);
    EXPECT_EQ(m_port->portNumber(), 1);
    EXPECT_EQ(m_port->deviceName(), m_link);
}

}  // namespace
}  // namespace ornak
