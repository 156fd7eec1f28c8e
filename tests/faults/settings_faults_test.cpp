// The stored settings under the whole editor: a "Comm Port" text that names no port, and a
// settings file that is not valid (or not a file at all). The editor starts, says what is wrong
// when a command needs the port, and the user repairs it in the Setup dialog without a restart.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <random>

#include "editor_rig.h"
#include "settings/port_setting.h"
#include "ui/setup/frm_setup.h"

namespace ornak::faults {
namespace {

// --- Stored port texts that name no port ------------------------------------------------------

const std::string kLongPortText(10000, 'x');

struct PortTextCase {
    const char* name;
    const char* stored;
    const char* reason;
};

void PrintTo(const PortTextCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredPortText : public EditorRig, public ::testing::WithParamInterface<PortTextCase> {};

TEST_P(StoredPortText, InvalidPortNumberThenTheDialogRepairsIt) {
    const PortTextCase& c = GetParam();
    const PanelConfig work = startWithWork();
    ASSERT_TRUE(storeCommPort(*m_store, c.stored));

    change(QStringLiteral("7"));
    ASSERT_EQ(boxes().size(), 1U);
    expectBox(0, "Invalid Port Number.", QMessageBox::NoIcon, QString::fromLatin1(c.reason));
    EXPECT_EQ(currentAddress(), "1") << "the address changed although nothing was sent";
    EXPECT_TRUE(m_panel.log("RX").empty());
    PanelConfig typed = work;
    typed.newAddress = "7";
    EXPECT_EQ(shown(), typed);
    ASSERT_NE(setupPortField(), nullptr);
    EXPECT_EQ(setupPortField()->currentText(), QStringLiteral("Com") + c.stored);

    chooseInSetup(QStringLiteral("Com3"));
    EXPECT_EQ(storedCommPort(*m_store), "3");
    change(QStringLiteral("1"));
    ASSERT_TRUE(awaitBox(1, 1000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    EXPECT_TRUE(m_panel.waitForLines("RX", 1, 2000));
    EXPECT_EQ(shown(), work);
    EXPECT_LT(m_probe->longestGapMs(), kMaxBlockMs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, StoredPortText, ::testing::Values(
    PortTextCase{"Letters", "abc", "The stored port number \"abc\" is not a number."},
    PortTextCase{"Empty", "", "The stored port number \"\" is not a number."},
    PortTextCase{"TooLarge", "99999", "The stored port number \"99999\" is out of range."},
    PortTextCase{"Negative", "-3", "Port number -3 names no serial port; port numbers start at 1."},
    PortTextCase{"Zero", "0", "Port number 0 names no serial port; port numbers start at 1."},
    // Quoted by its beginning, so that the box fits on the screen.
    PortTextCase{"TenThousandLetters", kLongPortText.c_str(),
                 "The stored port number \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is not "
                 "a number."}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// --- A settings file that is not valid --------------------------------------------------------

QByteArray randomBytes(std::size_t count) {
    std::mt19937 random(7);
    QByteArray bytes(static_cast<qsizetype>(count), '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() & 0xFFU);
    }
    return bytes;
}

struct FileCase {
    const char* name;
    QByteArray content;
    bool folder;  // a folder stands where the file should be
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFile : public EditorRig, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFile, TheEditorStartsOnPortOneAndTheDialogStoresAChoice) {
    const FileCase& c = GetParam();
    if (c.folder) {
        ASSERT_TRUE(QDir().mkpath(settingsFile()));
    } else {
        writeSettingsFile(c.content);
    }
    startPanel();
    openEditor(false);
    EXPECT_EQ(shown(), PanelConfig{});
    EXPECT_EQ(storedCommPort(*m_store), "1") << "nothing in the file is trusted";

    m_window->findChild<QAction*>("mnuComSetting")->trigger();
    ASSERT_NE(setupPortField(), nullptr);
    EXPECT_EQ(setupPortField()->currentText(), "Com1");

    if (c.folder) {
        // Nothing can be stored, so nothing can map a port to the panel: a port whose device
        // surely does not exist shows which port the next command opens.
        chooseInSetup(QStringLiteral("Com200"));
        ASSERT_EQ(boxes().size(), 1U);
        expectBox(0, "The port setting could not be saved.", QMessageBox::Critical,
                  "for this session only");
        change(QStringLiteral("1"));
        ASSERT_EQ(boxes().size(), 2U);
        // Port 200 and not port 1: the choice holds for the session.
        expectBox(1, "Invalid Port Number.", QMessageBox::NoIcon,
                  "/dev/ttyS199: No such file or directory");
        return;
    }
    chooseInSetup(QStringLiteral("Com3"));
    EXPECT_TRUE(boxes().empty());
    // The file is valid again and holds the choice; the user maps port 3 to the adapter.
    EXPECT_EQ(QSettingsStore(settingsFile()).value("Setting", "Comm Port"), "3");
    ASSERT_TRUE(m_store->setValue("Ports", "3", m_panelLink.toStdString()));
    expectLaterChangeWorks();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faults, SettingsFile, ::testing::Values(
    FileCase{"RandomBytes", randomBytes(4096), false},
    FileCase{"BrokenSection", "[Setting\nComm%20Port=3\n[Ports]\n3=/dev/null\n", false},
    FileCase{"NulBytes", QByteArray(512, '\0'), false},
    FileCase{"AFolder", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace ornak::faults
