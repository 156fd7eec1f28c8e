// The advice under a port that does not open, from facts given by hand, and the search for the
// program holding a device: its lock file in the formats in use, or the files it has open.

#include "platform/port_advice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/port_facts.h"

namespace ornak {
namespace {

DeviceAccess dialoutDevice() {
    DeviceAccess access;
    access.known = true;
    access.characterDevice = true;
    access.owner = "root";
    access.group = "dialout";
    access.mode = "crw-rw----";
    access.groupMayOpen = true;
    access.userName = "ann";
    return access;
}

ListedPort listed(const std::string& device, const std::string& description = {}) {
    ListedPort port;
    port.info.device = device;
    port.info.description = description;
    port.stablePath = device;
    return port;
}

struct AdviceCase {
    const char* name;
    PortFault fault;
    PortFacts facts;
    PortNaming naming;
    std::vector<std::string> says;
    std::vector<std::string> never;
    AdviceFor reader = AdviceFor::Window;
};

TEST(PortAdvice, SaysWhatToDoForEachKindOfFailure) {
    DeviceAccess inGroup = dialoutDevice();
    inGroup.userInGroup = true;
    DeviceAccess inSession = inGroup;
    inSession.sessionHasGroup = true;
    std::vector<ListedPort> many;
    for (int i = 0; i < 10; ++i) {
        many.push_back(listed("/dev/ttyS" + std::to_string(i)));
    }
    const std::string usermod = "sudo usermod -aG dialout $USER";
    // clang-format off
    const std::vector<AdviceCase> cases = {
        {"not in the group", PortFault::Permission, {"/dev/ttyUSB0", dialoutDevice(), {}, {}},
         PortNaming::Posix, {"members of group dialout", usermod, "log out and log in again"}, {}},
        // Added to the group after logging in: only a new login helps.
        {"in the group, not yet in this login", PortFault::Permission,
         {"/dev/ttyUSB0", inGroup, {}, {}}, PortNaming::Posix,
         {"You (ann) are a member of group dialout", "log out and log in again"}, {usermod}},
        {"in the group and this login", PortFault::Permission, {"/dev/ttyUSB0", inSession, {}, {}},
         PortNaming::Posix, {"something else forbids it"}, {usermod}},
        {"device not seen", PortFault::Permission, {"/dev/ttyUSB0", DeviceAccess{}, {}, {}},
         PortNaming::Posix, {}, {usermod}},
        {"held by two", PortFault::Busy,
         {"/dev/ttyUSB0", {}, {{4711, "minicom"}, {815, ""}}, {}}, PortNaming::Posix,
         {"held by minicom (process 4711), a program (process 815). Close those programs"}, {}},
        {"held by someone unseen", PortFault::Busy, {"/dev/ttyUSB0", {}, {}, {}},
         PortNaming::Posix, {"Another program holds it open"}, {}},
        // Windows says "access denied" of a port that another program has open.
        {"Windows access denied", PortFault::Permission, {"COM4", {}, {{9, "putty.exe"}}, {}},
         PortNaming::Windows, {"held by putty.exe (process 9)"}, {usermod}},
        {"missing, none there", PortFault::Missing, {"/dev/ttyUSB0", {}, {}, {}},
         PortNaming::Posix, {"is the adapter plugged in?", "no serial ports now"}, {}},
        {"missing, two there", PortFault::Missing,
         {"/dev/ttyUSB0", {}, {}, {listed("/dev/ttyS0"), listed("/dev/ttyUSB1", "CP2102")}},
         PortNaming::Posix, {"\n    /dev/ttyS0\n    /dev/ttyUSB1 (CP2102)\n"}, {}},
        {"missing, many there", PortFault::Missing, {"/dev/ttyUSB0", {}, {}, many},
         PortNaming::Posix, {"    /dev/ttyS7\n    and 2 more\n"}, {"/dev/ttyS8"}},
        {"missing, none there, window", PortFault::Missing, {"/dev/ttyUSB0", {}, {}, {}},
         PortNaming::Posix, {"Setup dialog's list"}, {"ornak-cli"}},
        // ornak-cli has no Setup dialog: its advice points at its own options and commands.
        {"missing, none there, command line", PortFault::Missing, {"/dev/ttyUSB0", {}, {}, {}},
         PortNaming::Posix, {"\"ornak-cli ports\" lists it"}, {"Setup dialog"},
         AdviceFor::CommandLine},
        {"missing, one there, command line", PortFault::Missing,
         {"/dev/ttyUSB0", {}, {}, {listed("/dev/ttyS0")}}, PortNaming::Posix,
         {"    /dev/ttyS0\n", "Give one with --device PATH"}, {"Setup dialog"},
         AdviceFor::CommandLine},
        {"timed out", PortFault::TimedOut, {"/dev/ttyUSB0", {}, {}, {}}, PortNaming::Posix, {},
         {}},
    };
    // clang-format on
    for (const AdviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string advice = portAdvice(c.fault, c.facts, c.naming, c.reader);
        if (c.says.empty()) {
            EXPECT_EQ(advice, "");
        }
        for (const std::string& text : c.says) {
            EXPECT_NE(advice.find(text), std::string::npos) << advice << "\nlacks: " << text;
        }
        for (const std::string& text : c.never) {
            EXPECT_EQ(advice.find(text), std::string::npos) << advice << "\nhas: " << text;
        }
    }
}

#ifndef _WIN32

// A device (a plain file will do: only its names and who has it open count), a folder of lock
// files, and a program that lives until the test ends.
class PortHolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("lock")));
        m_device = m_dir.filePath(QStringLiteral("ttyUSB0")).toStdString();
        QFile device(QString::fromStdString(m_device));
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }
    void TearDown() override {
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.kill();
            m_holder.waitForFinished();
        }
    }

    // "sleep", with the device as its standard input when `opened`.
    long startHolder(bool opened) {
        if (opened) {
            m_holder.setStandardInputFile(QString::fromStdString(m_device));
        }
        m_holder.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        EXPECT_TRUE(m_holder.waitForStarted());
        return static_cast<long>(m_holder.processId());
    }
    void writeLock(const std::string& name, const QByteArray& content) {
        QFile lock(m_dir.filePath(QStringLiteral("lock/LCK..") + QString::fromStdString(name)));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(content);
    }
    std::vector<PortHolder> holders() const {
        return findPortHolders(m_device, {},
                               {m_dir.filePath(QStringLiteral("lock")).toStdString()});
    }
    // The serial library's lock name for the device: its path with each '/' as '_'.
    std::string qtLockName() const {
        std::string name = m_device;
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    QTemporaryDir m_dir;
    std::string m_device;
    QProcess m_holder;
};

TEST_F(PortHolders, ALockFileNamesItsLivingProgram) {
    struct Case {
        const char* name;
        bool qtName;  // the serial library's name, else UUCP's (the last part of the path)
        QByteArray (*content)(long pid);
    };
    const std::vector<Case> cases = {
        {"QLockFile", true,
         [](long pid) {
             return QByteArray::number(static_cast<qlonglong>(pid)) + "\nterm\nhost\n";
         }},
        {"UUCP text", false,
         [](long pid) {
             return QByteArray::number(static_cast<qlonglong>(pid)).rightJustified(10) + "\n";
         }},
        {"UUCP binary", false,
         [](long pid) {
             const auto value = static_cast<std::int32_t>(pid);
             return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
         }},
    };
    const long pid = startHolder(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.filePath(QStringLiteral("lock"))).removeRecursively();
        QDir(m_dir.path()).mkdir(QStringLiteral("lock"));
        writeLock(c.qtName ? qtLockName() : "ttyUSB0", c.content(pid));
        const std::vector<PortHolder> found = holders();
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].pid, pid);
        EXPECT_EQ(found[0].name, "sleep");
    }
}

TEST(PidInLockFile, ReadsEachFormat) {
    struct Case {
        const char* name;
        std::string content;
        long pid;
    };
    const std::vector<Case> cases = {
        {"QLockFile", "4711\nminicom\nhost\n", 4711},
        {"UUCP text", "      4711\n", 4711},
        {"text without a line end", "4711", 4711},
        {"binary", std::string("\x67\x12\x00\x00", 4), 0x1267},
        // The low byte of this binary pid (25398) reads as the digit 6.
        {"binary that starts like a digit", std::string("\x36\x63\x00\x00", 4), 25398},
        {"empty", "", 0},
        {"words", "held by me\n", 0},
        {"a pid too large", "99999999999999999999\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pidInLockFile(c.content), c.pid);
    }
}

TEST_F(PortHolders, AStaleOrBrokenLockNamesNobody) {
    // A pid far above any the system hands out, and text that is no pid at all.
    writeLock("ttyUSB0", "1073741000\n");
    writeLock(qtLockName(), "held by me\n");
    EXPECT_TRUE(holders().empty());
}

TEST_F(PortHolders, WithoutALockTheProgramsThatHaveItOpen) {
    const long pid = startHolder(true);
    const std::vector<PortHolder> found = holders();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].pid, pid);
    EXPECT_EQ(found[0].name, "sleep");
}

TEST_F(PortHolders, ALockHolderIsNamedAloneNotTheOtherEndOfTheLine) {
    // A pseudo-terminal's maker has the device open too; the lock says who keeps others out.
    const long opener = startHolder(true);
    writeLock("ttyUSB0", QByteArray::number(static_cast<qlonglong>(::getpid())) + "\n");
    const std::vector<PortHolder> found = holders();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].pid, ::getpid());
    EXPECT_NE(found[0].pid, opener);
}

#endif

}  // namespace
}  // namespace ornak
