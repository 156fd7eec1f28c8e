// The Setup dialog's list of serial ports over a fake enumeration: what each row shows, how it
// follows adapters being plugged and pulled, and what OK stores for a port chosen in it, with
// Posix and with Windows port names.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <optional>
#include <string>
#include <vector>

#include "fake_port_sources.h"
#include "memory_settings_store.h"
#include "platform/port_change_watch.h"
#include "settings/port_assignment.h"
#include "ui/setup/frm_setup.h"

namespace ornak {
namespace {

using testing::FakePortSources;
using testing::MemorySettingsStore;

// The adapter's lasting name: it stays the same when the adapter comes back under another ttyUSB
// number.
const std::string kFtdiById = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0";

// Only the tty name varies, so two calls with different names describe the same adapter plugged in
// at different places.
PortInfo ftdi(const std::string& tty) {
    return {tty, "/dev/" + tty, "FT232R USB UART", "FTDI", "A10K3ZXY", 0x0403, 0x6001};
}
// An adapter without a serial number; the tests give it no by-id link either, so it can only be
// named by its device path.
PortInfo ch340() {
    return {"ttyUSB1", "/dev/ttyUSB1", "USB2.0-Serial", "1a86", "", 0x1a86, 0x7523};
}
// A port that is not on USB: the missing ids must show as an empty column, not as 0000:0000.
PortInfo builtIn() {
    return {"ttyS0", "/dev/ttyS0", "", "", "", std::nullopt, std::nullopt};
}
// The device path carries the Windows device prefix, while the list is expected to show the bare
// name, such as COM3.
PortInfo windowsPort(int n) {
    const std::string name = "COM" + std::to_string(n);
    return {name, "\\\\.\\" + name, "USB Serial Port", "FTDI", "A1", 0x0403, 0x6001};
}
// The target is relative to the link's own folder, as the system writes it: from
// /dev/serial/by-id, "../../ttyUSB0" leads to /dev/ttyUSB0.
DeviceLink ftdiLink(const std::string& tty) {
    return {kFtdiById, "../../" + tty};
}

class PortListDialogTest : public ::testing::Test {
protected:
    // Closes and deletes a dialog that a test left open, before the sources and the store it was
    // given are destroyed.
    void TearDown() override {
        if (frmSetup* open = frmSetup::openInstance()) {
            open->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmSetup* open(PortNaming naming = PortNaming::Posix) {
        // One fake plays all three parts: the port listing, the by-id links and the change
        // notices.
        return openOver({&m_sources, &m_sources, &m_sources, naming});
    }
    frmSetup* openOver(const PortSources& sources) {
        return frmSetup::showSingle(
            m_store, &m_owner,
            [this](const SetupChoice& choice) {
                // The port counts as closed here, so a valid number from OK always reaches
                // m_portNumber.
                applySetupChoice(m_store, choice, false,
                                 [this](std::int16_t n) { m_portNumber = n; });
            },
            sources);
    }

    static QTreeWidget* list(frmSetup* dialog) {
        return dialog->findChild<QTreeWidget*>(QStringLiteral("lstPorts"));
    }
    static QComboBox* portField(frmSetup* dialog) {
        return dialog->findChild<QComboBox*>(QStringLiteral("Combo3"));
    }
    // A row that does not exist gives an empty list, so a comparison fails with a message instead
    // of following a null item.
    static QStringList rowTexts(frmSetup* dialog, int row) {
        QStringList texts;
        QTreeWidgetItem* item = list(dialog)->topLevelItem(row);
        for (int column = 0; item && column < item->columnCount(); ++column) {
            texts << item->text(column);
        }
        return texts;
    }
    static QStringList devices(frmSetup* dialog) {
        QStringList names;
        for (int row = 0; row < list(dialog)->topLevelItemCount(); ++row) {
            names << list(dialog)->topLevelItem(row)->text(1);
        }
        return names;
    }
    // The device in the chosen row, or an empty text when no row is chosen.
    static QString chosenDevice(frmSetup* dialog) {
        const QList<QTreeWidgetItem*> chosen = list(dialog)->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.front()->text(1);
    }
    static void typeInto(frmSetup* dialog, const QString& text) {
        QLineEdit* edit = portField(dialog)->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Chooses the row with the mouse, or from the keyboard (first row, then down).
    static void choose(frmSetup* dialog, int row, bool byKeyboard) {
        QTreeWidget* view = list(dialog);
        if (byKeyboard) {
            view->setFocus();
            // Home puts the keyboard on the first row wherever it was before; each Down then moves
            // one row, so the number of presses equals the row.
            QTest::keyClick(view, Qt::Key_Home);
            for (int i = 0; i < row; ++i) {
                QTest::keyClick(view, Qt::Key_Down);
            }
            return;
        }
        const QRect rect = view->visualItemRect(view->topLevelItem(row));
        // The item's rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the tree widget around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static void clickOk(frmSetup* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    }

    // Declared before the owner, so the sources are destroyed after it and after any dialog it
    // still owns.
    FakePortSources m_sources;
    // The system's notices on mapped devices' folders only, with no clock; outlives the dialog.
    PortChangeWatch m_folderWatch{{}, 0};
    MemorySettingsStore m_store;
    QWidget m_owner;
    std::int16_t m_portNumber = 1;
};

TEST_F(PortListDialogTest, EachPortShowsWhatTheSystemSaysAndTheNumbersNamingIt) {
    // Given in another order than the rows expected below, so that order cannot simply be the
    // enumeration's.
    m_sources.set({ch340(), ftdi("ttyUSB0"), builtIn()}, {ftdiLink("ttyUSB0")});
    // Port 3 is mapped by the by-id name and port 5 by the plain device path; both must lead to
    // their adapter's row. Port 1 has no mapping and names /dev/ttyS0 by default.
    m_store.setValue("Ports", "3", kFtdiById);
    m_store.setValue("Ports", "5", "/dev/ttyUSB1");
    QPointer<frmSetup> dialog = open();
    ASSERT_NE(list(dialog), nullptr);

    // Port, device, description, manufacturer, serial number, USB id.
    const std::vector<QStringList> rows = {
        {"Com1", "/dev/ttyS0", "", "", "", ""},
        {"Com3", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A10K3ZXY", "0403:6001"},
        {"Com5", "/dev/ttyUSB1", "USB2.0-Serial", "1a86", "", "1a86:7523"},
    };
    ASSERT_EQ(list(dialog)->topLevelItemCount(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].join('|').toStdString());
        EXPECT_EQ(rowTexts(dialog, static_cast<int>(i)), rows[i]);
    }
    EXPECT_TRUE(
        list(dialog)->topLevelItem(1)->toolTip(1).contains(QString::fromStdString(kFtdiById)));
    // Port 1 names a listed device, yet no row is chosen at opening: a choice means giving a
    // device to a number, and that is left to the user.
    EXPECT_TRUE(list(dialog)->selectedItems().isEmpty());
    EXPECT_EQ(dialog->choiceText(),
              "Choose a port in the list and press OK to make it the port above.");
    // The device line keeps saying what the number names.
    EXPECT_TRUE(dialog->deviceText().startsWith("Port 1 is /dev/ttyS0 ("));
}

TEST_F(PortListDialogTest, APluggedAdapterShowsWithinTwoSecondsAndTheChoiceSurvivesAReplug) {
    m_sources.set({builtIn(), ftdi("ttyUSB0")}, {ftdiLink("ttyUSB0")});
    QPointer<frmSetup> dialog = open();
    choose(dialog, 1, false);
    ASSERT_EQ(chosenDevice(dialog), "/dev/ttyUSB0");
    // Waits longer than the two seconds allowed, so a late update is reported as late and only a
    // missing one as not shown.
    auto waitForDevices = [&](const QStringList& expected, const char* what) {
        QElapsedTimer clock;
        clock.start();
        const bool shown = QTest::qWaitFor([&] { return devices(dialog) == expected; }, 4000);
        EXPECT_TRUE(shown) << what << ": " << devices(dialog).join(' ').toStdString();
        EXPECT_LE(clock.elapsed(), 2000) << what;
    };

    m_sources.set({builtIn(), ftdi("ttyUSB0"), ch340()}, {ftdiLink("ttyUSB0")});
    waitForDevices({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}, "plugged");
    EXPECT_EQ(chosenDevice(dialog), "/dev/ttyUSB0");

    // The links are left out and so become empty: the by-id name disappears together with the
    // adapter.
    m_sources.set({builtIn(), ch340()});
    waitForDevices({"/dev/ttyS0", "/dev/ttyUSB1"}, "pulled");
    EXPECT_EQ(chosenDevice(dialog), "");
    // With its row gone the choice names no device, so OK would map nothing.
    EXPECT_FALSE(dialog->choice().device);

    // Back under another ttyUSB number: the same adapter by its by-id name, chosen again.
    m_sources.set({builtIn(), ch340(), ftdi("ttyUSB2")}, {ftdiLink("ttyUSB2")});
    waitForDevices({"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB2"}, "replugged");
    EXPECT_EQ(chosenDevice(dialog), "/dev/ttyUSB2");
    // The choice is the by-id name and not /dev/ttyUSB2, so a mapping stored from it survives the
    // next replug too.
    EXPECT_EQ(dialog->choice().device, kFtdiById);
}

TEST_F(PortListDialogTest, ListsAgainOnlyWhenToldAndLeavesUnchangedRowsAlone) {
    m_sources.set({builtIn(), ftdi("ttyUSB0")}, {ftdiLink("ttyUSB0")});
    QPointer<frmSetup> dialog = open();
    // Kept as a pointer so that the check further down can tell an updated row from one deleted
    // and built again.
    QTreeWidgetItem* before = list(dialog)->topLevelItem(1);
    // Opening has already asked at least for the first listing, so the later checks count from
    // here.
    const int asked = m_sources.asked();
    QTest::qWait(300);
    EXPECT_EQ(m_sources.asked(), asked) << "nothing changed: the system is not asked again";
    for (int told = 1; told <= 3; ++told) {
        m_sources.tellChange();
        // Each notice is answered before the next is sent, so notices cannot be merged and each
        // must lead to exactly one more question.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_sources.asked() == asked + told; }, 3000));
    }
    // Rebuilt rows would be new items, and would lose a user's scroll position and focus.
    EXPECT_EQ(list(dialog)->topLevelItem(1), before);

    // A change told while the dialog is hidden is looked at when it shows again.
    dialog->hide();
    m_sources.set({builtIn()});
    // The change must not reach the rows while the dialog is hidden.
    EXPECT_EQ(list(dialog)->topLevelItemCount(), 2);
    dialog->show();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return devices(dialog) == QStringList{"/dev/ttyS0"}; }, 2000));

    // Closed, it stops following; a dialog closed before a new one opened stops nothing.
    QPointer<frmSetup> first = dialog;
    first->close();
    QPointer<frmSetup> second = open();
    ASSERT_NE(second, first);
    // Deletes the first dialog after the second has begun to follow. The fake ignores a stop whose
    // ticket is not the latest, so any stop the first one sends with its own ticket leaves the
    // second one's callback in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(m_sources.followed()) << "the open dialog is still told";
}

// A pseudo-terminal, as ornak-panel-sim opens one for its --link.
class PseudoTerminal {
public:
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. The other end can
    // be opened only after both grantpt and unlockpt; if either fails, the descriptor is closed
    // and isOpen reports false.
    PseudoTerminal() : m_fd(posix_openpt(O_RDWR | O_NOCTTY)) {
        if (m_fd >= 0 && (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PseudoTerminal() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // The object owns the descriptor; a copy would close it a second time.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    bool isOpen() const { return m_fd >= 0; }
    // Needs an open terminal. ptsname returns a buffer that its next call overwrites, so the name
    // is copied into the string at once.
    QString device() const { return QString::fromLocal8Bit(ptsname(m_fd)); }

private:
    int m_fd;
};

TEST_F(PortListDialogTest, AMappedPseudoTerminalLinkIsSeenToComeAndGoWithinASecond) {
    // The system lists no pseudo-terminal; a port number mapped to a link to one still shows it,
    // told by the system's notices on the link's folder, with no clock of its own.
    QTemporaryDir dir;
    PseudoTerminal pty;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(pty.isOpen());
    // Only the path is chosen here; the link itself is made later, so the dialog opens on a
    // mapping to something that does not exist.
    const QString panel = dir.filePath(QStringLiteral("panel"));
    m_store.setValue("Ports", "3", panel.toStdString());
    // Makes port 3 the current one, so the device line reports on the mapped link too.
    m_store.setValue("Setting", "Comm Port", "3");
    m_sources.set({builtIn()});
    // The real folder watch takes the fake's place for change notices. Listing again can therefore
    // come only from the file system, not from the fake.
    QPointer<frmSetup> dialog =
        openOver({&m_sources, &m_sources, &m_folderWatch, PortNaming::Posix});
    // The folder is watched and not the link, because the link does not exist yet and its
    // appearing has to be noticed.
    EXPECT_EQ(m_folderWatch.watched(), QStringList{QDir::cleanPath(dir.path())});
    EXPECT_EQ(devices(dialog), QStringList({"/dev/ttyS0"}));
    EXPECT_EQ(dialog->deviceText(), "Port 3 is " + panel + " (not present)");
    const int asked = m_sources.asked();

    auto waitForRows = [&](int rows, const char* what) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return devices(dialog).size() == rows; }, 3000)) << what;
        EXPECT_LE(clock.elapsed(), 1000) << what;
    };
    ASSERT_TRUE(QFile::link(pty.device(), panel));
    waitForRows(2, "appeared");
    // Only port, device and description are compared; the description says that the row comes from
    // the mapping.
    EXPECT_EQ(rowTexts(dialog, 1).mid(0, 3),
              QStringList({"Com3", panel, "(mapped; not a port the system lists)"}));
    EXPECT_EQ(dialog->deviceText(), "Port 3 is " + panel + " (present)");

    ASSERT_TRUE(QFile::remove(panel));
    waitForRows(1, "disappeared");
    EXPECT_EQ(dialog->deviceText(), "Port 3 is " + panel + " (not present)");
    // Long enough for a repeated or delayed notice to cause another listing, which the exact count
    // below would catch.
    QTest::qWait(3 * PortChangeWatch::kSettleMs);
    EXPECT_EQ(m_sources.asked(), asked + 2) << "asked once for each change, no more";
}

TEST_F(PortListDialogTest, OkGivesTheChosenPortToTheTypedNumber) {
    struct Case {
        const char* name;
        int row;  // -1: nothing chosen
        bool byKeyboard;
        const char* typed;
        // What the typed number must be mapped to after OK; empty when no mapping may be stored.
        std::optional<std::string> mapped;
        const char* choiceText;
    };
    // Rows: ttyS0, ttyUSB0 (FTDI, by-id), ttyUSB1 (no link).
    const std::vector<Case> cases = {
        {"by-id name, mouse", 1, false, "Com4", kFtdiById,
         "OK makes /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3ZXY-if00-port0 port 4."},
        {"by-id name, keyboard", 1, true, "Com4", kFtdiById, nullptr},
        {"device path", 2, false, "Com12", "/dev/ttyUSB1", "OK makes /dev/ttyUSB1 port 12."},
        {"nothing chosen", -1, false, "Com4", std::nullopt, nullptr},
        {"no number", 2, false, "Comx", std::nullopt,
         "Type a port number from 1 up to give it /dev/ttyUSB1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sources.set({builtIn(), ftdi("ttyUSB0"), ch340()}, {ftdiLink("ttyUSB0")});
        // A new store also sets the write count back, which the exact count at the end of the case
        // relies on.
        m_store = MemorySettingsStore();
        m_portNumber = 1;
        QPointer<frmSetup> dialog = open();
        if (c.row >= 0) {
            choose(dialog, c.row, c.byKeyboard);
        }
        // Typing comes after choosing, so the chosen row must survive edits of the port field.
        typeInto(dialog, c.typed);
        if (c.choiceText) {
            EXPECT_EQ(dialog->choiceText(), c.choiceText);
        }
        clickOk(dialog);
        // The text after "Com" serves as the key of the mapping and as the stored port: "Com4"
        // gives "4" and "Comx" gives "x".
        const std::string number = QString(c.typed).mid(3).toStdString();
        EXPECT_EQ(m_store.value("Ports", number), c.mapped);
        EXPECT_EQ(m_store.value("Setting", "Comm Port"), number);
        // A mapping and the port text are one write each, so 2. Without a usable number or a
        // chosen row only the text is written, so 1; "x" is still stored although it maps nothing.
        EXPECT_EQ(m_store.writes(), c.mapped ? 2 : 1);
        EXPECT_EQ(frmSetup::openInstance(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PortListDialogTest, WindowsChoosingComKSetsTheNumberK) {
    m_sources.set({windowsPort(3), windowsPort(12)});
    for (const bool byKeyboard : {false, true}) {
        SCOPED_TRACE(byKeyboard ? "keyboard" : "mouse");
        m_store = MemorySettingsStore();
        m_portNumber = 1;
        QPointer<frmSetup> dialog = open(PortNaming::Windows);
        // COM3 stands before COM12: the order is by number, as plain text order would put COM12
        // first.
        EXPECT_EQ(devices(dialog), QStringList({"COM3", "COM12"}));
        // Presence is judged by the fake listing, which has no COM1, and not by the machine's own
        // ports.
        EXPECT_EQ(dialog->deviceText(), "Port 1 is COM1 (not present)");
        choose(dialog, 1, byKeyboard);
        // Unlike with Posix names, the device fixes the number, so choosing row 1 rewrites the
        // port field itself from Com1 to Com12.
        EXPECT_EQ(portField(dialog)->currentText(), "Com12");
        EXPECT_EQ(dialog->deviceText(), "Port 12 is COM12 (present)");
        clickOk(dialog);
        EXPECT_EQ(m_store.value("Setting", "Comm Port"), "12");
        // No mapping is written: the number 12 already names COM12.
        EXPECT_EQ(m_store.value("Ports", "12"), std::nullopt);
        EXPECT_EQ(m_portNumber, 12);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The device line follows a port that comes and goes.
    m_sources.set({windowsPort(3)});
    QPointer<frmSetup> dialog = open(PortNaming::Windows);
    typeInto(dialog, "Com7");
    EXPECT_EQ(dialog->deviceText(), "Port 7 is COM7 (not present)");
    // The number typed stays 7; only the listing changes, and the line must turn to "present"
    // without any input.
    m_sources.set({windowsPort(3), windowsPort(7)});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return dialog->deviceText() == "Port 7 is COM7 (present)"; }, 2000));
}

// The fake starts with empty lists and nothing is stored. OK must still work: it stores the
// fallback "1" shown in the field, in a single write and with no mapping.
TEST_F(PortListDialogTest, NoPortsSaysSo) {
    QPointer<frmSetup> dialog = open();
    EXPECT_EQ(list(dialog)->topLevelItemCount(), 0);
    EXPECT_EQ(dialog->choiceText(),
              "No serial ports found. An adapter shows here within two seconds of plugging it in.");
    clickOk(dialog);
    EXPECT_EQ(m_store.value("Setting", "Comm Port"), "1");
    EXPECT_EQ(m_store.writes(), 1);
}

}  // namespace
}  // namespace ornak
