// A broken line under the whole editor: the panel (its pseudo-terminal) vanishing in the middle
// of a write and of a read, and ports that cannot be opened (no such device, no permission,
// held by another program). Each ends with a message, the window's configuration untouched, a
// window that still answers, and a later command that goes through without a restart.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>

#include "editor_rig.h"
#include "effective_user.h"
#include "port_holder_process.h"
#include "settings/port_setting.h"
#include "ui/setup/frm_setup.h"

namespace ornak::faults {
namespace {

// --- The panel vanishes during a command ------------------------------------------------------

struct VanishCase {
    const char* name;
    bool write;  // the command: WriteConfig, else ReadConfig
    QStringList panelOptions;
    std::string killAfterTag;  // the panel is killed once its log shows this line
    const char* text;
    QMessageBox::Icon icon;
    const char* reason;
};

void PrintTo(const VanishCase& c, std::ostream* os) {
    *os << c.name;
}

class PanelVanishes : public EditorRig, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(PanelVanishes, TheCommandFailsAndTheNextOneReachesANewPanel) {
    const VanishCase& c = GetParam();
    const PanelConfig work = startWithWork(c.panelOptions);

    {
        PanelKiller killer(m_panel, c.killAfterTag, 1);
        c.write ? write() : read();
        ASSERT_TRUE(waitForBoxes(1, c.write ? kWriteWaitMs : kReadWaitMs));
        EXPECT_TRUE(killer.join()) << "the panel was not killed in time";
    }
    ASSERT_EQ(boxes().size(), 1U);
    expectBox(0, c.text, c.icon, QString::fromLatin1(c.reason));
    EXPECT_EQ(shown(), work);
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    // A failure to reach the port opens the Setup dialog; a time-out does not.
    EXPECT_EQ(setupPortField() != nullptr, c.icon == QMessageBox::NoIcon);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);

    // The adapter is back (a new pseudo-terminal behind the same name): the same command goes
    // through, on the port the editor opens again.
    restartPanel();
    closeSetup();
    c.write ? write() : read();
    ASSERT_TRUE(awaitBox(1, 3000, c.write ? "DOWNLOAD COMPLETED" : "UPLOAD COMPLETED",
                         QMessageBox::Information));
    if (c.write) {
        EXPECT_EQ(m_panel.log("STORED").size(), 1U);
        EXPECT_EQ(shown(), work);
    } else {
        // The new panel holds a new configuration; the read shows it.
        PanelConfig panel;
        panel.commonDelay = work.commonDelay;  // the editor's own, never read
        EXPECT_EQ(shown(), panel);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, PanelVanishes, ::testing::Values(
    // Killed after the first write frame arrived: the editor is in its pause between frames,
    // and the next frame finds no line.
    VanishCase{"DuringWrite", true, {}, "RX", "Invalid Port Number.", QMessageBox::NoIcon,
               "panel: the device can no longer be read"},
    // Killed after the first half of the read reply left: half a reply, then a dead line. The
    // read waits its four ticks.
    VanishCase{"DuringRead", false, {"--split-reply", "1500"}, "TX", "UPLOAD FAIL.",
               QMessageBox::Critical, "came back, but not a whole read reply"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- The port cannot be opened ------------------------------------------------------------------

enum class Blocker { MissingDevice, NotASerialPort, NoPermission, HeldByAnotherProgram };

constexpr const char* kNotes = "commissioning notes, hall 3\n";

struct OpenCase {
    const char* name;
    Blocker blocker;
    const char* reason;  // in the box's informative text
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class PortDoesNotOpen : public EditorRig, public ::testing::WithParamInterface<OpenCase> {
protected:
    void TearDown() override {
        m_user.restore();
        m_holder.stop();
        EditorRig::TearDown();
    }

    // Makes the port fail to open the way the case says.
    void block(Blocker blocker) {
        switch (blocker) {
            case Blocker::MissingDevice:
                // Port 3 names an adapter that is not plugged in; port 4 the panel.
                ASSERT_TRUE(
                    m_store->setValue("Ports", "3", m_home.filePath("ttyUSB7").toStdString()));
                ASSERT_TRUE(m_store->setValue("Ports", "4", m_panelLink.toStdString()));
                return;
            case Blocker::NotASerialPort: {
                // Port 3 names the engineer's own file by mistake; it must stay as it is.
                QFile notes(m_home.filePath("notes.txt"));
                ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
                notes.write(kNotes);
                notes.close();
                ASSERT_TRUE(m_store->setValue("Ports", "3", notes.fileName().toStdString()));
                return;
            }
            case Blocker::NoPermission:
                // The device itself (not the symlink in a private folder) is for root alone.
                ASSERT_TRUE(m_store->setValue("Ports", "3", m_panel.devicePath().toStdString()));
                ASSERT_EQ(chmod(m_panel.devicePath().toLocal8Bit().constData(), 0600), 0);
                if (geteuid() == 0) {
                    // A lock file of this pty's number left by a program that ended without
                    // removing it belongs to root in the sticky lock folder: 'nobody' could
                    // not replace it, and the open would fail for that instead.
                    const QString lockName =
                        QStringLiteral("LCK..") +
                        m_panel.devicePath().mid(QStringLiteral("/dev/").size()).replace('/', '_');
                    for (const char* folder : {"/var/lock/", "/run/lock/"}) {
                        QFile::remove(QString::fromLatin1(folder) + lockName);
                    }
                    // The store writes its file from a posted event: done now, as root, and
                    // not while the user is 'nobody', who cannot read the private folder.
                    QCoreApplication::sendPostedEvents();
                    m_user.becomeNobody();
                } else {
                    ASSERT_EQ(chmod(m_panel.devicePath().toLocal8Bit().constData(), 0), 0);
                }
                return;
            case Blocker::HeldByAnotherProgram:
                m_holder.hold(m_panelLink);
                return;
        }
    }

    // What the user does about it: another port in the Setup dialog, the port mapped to the
    // adapter, or the other program let go. (The permission comes back with root.)
    void unblock(Blocker blocker) {
        switch (blocker) {
            case Blocker::MissingDevice:
                chooseInSetup(QStringLiteral("Com4"));
                return;
            case Blocker::NotASerialPort: {
                QFile notes(m_home.filePath("notes.txt"));
                ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
                EXPECT_EQ(notes.readAll().toStdString(), kNotes);
                ASSERT_TRUE(m_store->setValue("Ports", "3", m_panelLink.toStdString()));
                return;
            }
            case Blocker::NoPermission:
                if (geteuid() != 0 && !m_user.isNobody()) {
                    ASSERT_EQ(chmod(m_panel.devicePath().toLocal8Bit().constData(), 0600), 0);
                }
                return;
            case Blocker::HeldByAnotherProgram:
                m_holder.release();
                return;
        }
    }

    test::EffectiveUser m_user;
    PortHolderProcess m_holder;
};

TEST_P(PortDoesNotOpen, InvalidPortNumberWithTheReasonThenTheSetupDialog) {
    const OpenCase& c = GetParam();
    if (c.blocker == Blocker::NoPermission && geteuid() == 0 && getpwnam("nobody") == nullptr) {
        GTEST_SKIP() << "no unprivileged user 'nobody' to open the port as";
    }
    const PanelConfig work = startWithWork();
    block(c.blocker);

    write();
    m_user.restore();
    ASSERT_EQ(boxes().size(), 1U);
    expectBox(0, "Invalid Port Number.", QMessageBox::NoIcon, QString::fromLatin1(c.reason));
    ASSERT_NE(setupPortField(), nullptr);
    EXPECT_EQ(setupPortField()->currentText(), "Com3");
    EXPECT_TRUE(m_panel.log("RX").empty()) << "a frame reached the panel";
    EXPECT_EQ(shown(), work);
    EXPECT_EQ(m_window->link().state(), LinkState::Idle);
    EXPECT_FALSE(m_port->isOpen());

    unblock(c.blocker);
    closeSetup();
    write();
    ASSERT_TRUE(awaitBox(1, 3000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    EXPECT_EQ(m_panel.log("STORED").size(), 1U);
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, PortDoesNotOpen, ::testing::Values(
    OpenCase{"MissingDevice", Blocker::MissingDevice, "ttyUSB7: No such file or directory"},
    OpenCase{"NotASerialPort", Blocker::NotASerialPort,
             "notes.txt: Inappropriate ioctl for device"},
    OpenCase{"NoPermission", Blocker::NoPermission, "Permission denied"},
    // The serial library locks the device; as root that lock, not the terminal's exclusive
    // mode, is what keeps a second program out.
    OpenCase{"HeldByAnotherProgram", Blocker::HeldByAnotherProgram,
             "Permission error while locking the device"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ornak::faults
