// Ports that do not open, through the real serial adapter under the whole editor: the box says
// what happened and what to do. No permission: the device's group and the command that joins
// it; held by another program: that program's name and process id; no such device or no serial
// port: the serial ports this computer has. The adapter's status carries the same as a kind.

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSerialPortInfo>

#include "editor_rig.h"
#include "effective_user.h"
#include "port_holder_process.h"
#include "settings/port_setting.h"

namespace ornak::faults {
namespace {

enum class AccessBlocker {
    GroupMayOpen,
    OwnerOnly,
    FolderClosed,
    HeldByAnotherProgram,
    MissingDevice,
    NotASerialPort
};

struct AdviceCase {
    const char* name;
    AccessBlocker blocker;
    PortFault fault;
    std::vector<const char*> says;  // each in the box's informative text, the OS reason first
};

void PrintTo(const AdviceCase& c, std::ostream* os) {
    *os << c.name;
}

// The serial ports the system lists, as the advice must name them.
QStringList systemPorts() {
    QStringList ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        ports << port.systemLocation();
    }
    return ports;
}

class PortAdvice : public EditorRig, public ::testing::WithParamInterface<AdviceCase> {
protected:
    void TearDown() override {
        m_user.restore();
        m_holder.stop();
        EditorRig::TearDown();
    }

    void beNobody() {
        // The store writes its file from a posted event: done now, while the folder is ours.
        QCoreApplication::sendPostedEvents();
        m_user.becomeNobody();
    }

    void mapPanelPortTo(const QString& device) {
        ASSERT_TRUE(m_store->setValue("Ports", std::to_string(kPanelPort), device.toStdString()));
    }

    void block(AccessBlocker blocker) {
        const QByteArray device = m_panel.devicePath().toLocal8Bit();
        switch (blocker) {
            case AccessBlocker::GroupMayOpen: {
                // As a USB adapter comes: crw-rw---- root dialout.
                const group* dialout = getgrnam("dialout");
                ASSERT_NE(dialout, nullptr);
                ASSERT_EQ(chown(device.constData(), 0, dialout->gr_gid), 0);
                ASSERT_EQ(chmod(device.constData(), 0660), 0);
                mapPanelPortTo(m_panel.devicePath());
                beNobody();
                return;
            }
            case AccessBlocker::OwnerOnly:
                ASSERT_EQ(chown(device.constData(), 0, 0), 0);
                ASSERT_EQ(chmod(device.constData(), 0600), 0);
                mapPanelPortTo(m_panel.devicePath());
                beNobody();
                return;
            case AccessBlocker::FolderClosed:
                // The panel's link lies in the test's private folder, which 'nobody' may not
                // enter: the device is there, but not for this user.
                mapPanelPortTo(m_panelLink);
                beNobody();
                return;
            case AccessBlocker::HeldByAnotherProgram:
                m_holder.hold(m_panelLink);
                return;
            case AccessBlocker::MissingDevice:
                mapPanelPortTo(m_home.filePath(QStringLiteral("ttyUSB7")));
                return;
            case AccessBlocker::NotASerialPort: {
                QFile notes(m_home.filePath(QStringLiteral("notes.txt")));
                ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
                notes.write("hall 3\n");
                notes.close();
                mapPanelPortTo(notes.fileName());
                return;
            }
        }
    }

    test::EffectiveUser m_user;
    PortHolderProcess m_holder;
};

TEST_P(PortAdvice, TheBoxSaysWhatToDo) {
    const AdviceCase& c = GetParam();
    const bool asNobody = c.blocker == AccessBlocker::GroupMayOpen ||
                          c.blocker == AccessBlocker::OwnerOnly ||
                          c.blocker == AccessBlocker::FolderClosed;
    if (asNobody &&
        (geteuid() != 0 || getpwnam("nobody") == nullptr || getgrnam("dialout") == nullptr)) {
        GTEST_SKIP() << "needs root, the user 'nobody' and the group 'dialout'";
    }
    startWithWork();
    block(c.blocker);

    write();
    // The adapter itself, asked again as the window asked it: the same text, and its kind.
    const PortStatus status = m_port->open();
    m_user.restore();
    ASSERT_EQ(boxes().size(), 1U);
    const QString informative = boxes()[0].informative;
    expectBox(0, "Invalid Port Number.", QMessageBox::NoIcon, QString::fromLatin1(c.says.front()));
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.fault, c.fault);
    EXPECT_EQ(QString::fromStdString(status.reason), informative);

    std::vector<QString> says(c.says.begin(), c.says.end());
    if (c.blocker == AccessBlocker::HeldByAnotherProgram) {
        says.push_back(QStringLiteral("ornak-port-holder (process %1)").arg(m_holder.processId()));
    }
    if (c.blocker == AccessBlocker::MissingDevice || c.blocker == AccessBlocker::NotASerialPort) {
        const QStringList ports = systemPorts();
        if (ports.isEmpty()) {
            says.push_back(QStringLiteral("This computer has no serial ports now."));
        }
        for (const QString& port : ports) {
            says.push_back(QStringLiteral("    ") + port);
        }
    }
    for (const QString& text : says) {
        EXPECT_TRUE(informative.contains(text))
            << "\"" << informative.toStdString() << "\" lacks \"" << text.toStdString() << "\"";
    }
    ASSERT_NE(setupPortField(), nullptr);
    EXPECT_TRUE(m_panel.log("RX").empty()) << "a frame reached the panel";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, PortAdvice, ::testing::Values(
    AdviceCase{"GroupMayOpen", AccessBlocker::GroupMayOpen, PortFault::Permission,
               {"Permission denied", "(owner root, group dialout, crw-rw----)",
                "may be opened by the members of group dialout", "Add yourself (nobody)",
                "sudo usermod -aG dialout $USER", "log out and log in again"}},
    AdviceCase{"OwnerOnly", AccessBlocker::OwnerOnly, PortFault::Permission,
               {"Permission denied", "(owner root, group root, crw-------)",
                "may be opened by its owner only", "GROUP=\"dialout\", MODE=\"0660\"",
                "sudo usermod -aG dialout $USER", "log out and log in again"}},
    AdviceCase{"FolderClosed", AccessBlocker::FolderClosed, PortFault::Permission,
               {"panel: Permission denied"}},
    AdviceCase{"HeldByAnotherProgram", AccessBlocker::HeldByAnotherProgram, PortFault::Busy,
               {"Permission error while locking the device", "It is held by ",
                "Close that program and try again"}},
    AdviceCase{"MissingDevice", AccessBlocker::MissingDevice, PortFault::Missing,
               {"ttyUSB7: No such file or directory", "is the adapter plugged in?"}},
    AdviceCase{"NotASerialPort", AccessBlocker::NotASerialPort, PortFault::NotASerialPort,
               {"notes.txt: Inappropriate ioctl for device", "notes.txt is no serial port."}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ornak::faults
