// The editor rig: the user's store, the serial adapter and the window set up as main() does,
// and the helpers that drive the window and read its boxes and the panel's state.

#include "editor_rig.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <iostream>

#include "settings/port_setting.h"
#include "ui/setup/frm_setup.h"

namespace ornak::test {

namespace {

// The editor notices a hang-up from its event loop within milliseconds on an idle machine.
constexpr int kHangUpNoticedMs = 5000;

}  // namespace

// Most values go straight into the window's model, so no click or typing is simulated for them;
// input 64 is set beside the low-numbered ones.
void editSomeWork(frmMainConfig& window) {
    ConfigTarget& target = window.model();
    target.setPointCount(40);
    target.setFlashingRate(625);
    target.setAutoAckEnabled(true);
    target.setAutoAckTime(14);
    target.setRingbackEnabled(true);
    target.setRingbackTime(29);
    target.setInputType(2, InputType::NC);
    target.setFaultType(3, FaultType::Auto);
    target.setOutputType(4, OutputType::Bell);
    target.setOutputBoth(5, OutputBoth::Both);
    target.setFaultIndicator(6, FaultIndicator::Indicator);
    target.setInputType(64, InputType::NC);
    target.setDelay(7, 12);
    target.setDelay(64, 3);
    // The fault delay is the one value set through its control, so whatever the window has
    // connected to the list's change signal runs too.
    window.findChild<QComboBox*>("cbbFaultDelayTime")->setCurrentIndex(4);
}

void EditorRig::SetUp() {
    // Checked first, since both the settings paths and the panel's files are placed in this
    // folder.
    ASSERT_TRUE(m_home.isValid());
    // The user's store of this process lives in the temporary folder, never in a real home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    // QSettings reads these paths when an object is created, so they have to be set before
    // openEditor() makes the store.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    m_panelLink = m_home.filePath(QStringLiteral("panel"));
    m_panelStatePath = m_home.filePath(QStringLiteral("panel-block.hex"));
    m_probe = std::make_unique<LoopProbe>();
}

void EditorRig::TearDown() {
    // The window is null when SetUp() failed or the test never called openEditor(); after a failed
    // SetUp() the probe is null as well, so it is read only in here.
    if (m_window) {
        // How long the window was held up at most, for the test report.
        RecordProperty("longest_block_ms", static_cast<int>(m_probe->longestGapMs()));
        std::cout << "[ FIGURES  ] event loop blocked at most " << m_probe->longestGapMs()
                  << " ms\n";
    }
    // From the dialog to the store this undoes openEditor() in reverse: the window was built on
    // the port and the store, and the port on the store, so each goes before what it was given.
    // The panel is killed last, so the editor sees no hang-up while it closes.
    closeSetup();
    m_boxes.reset();
    m_window.reset();
    m_port.reset();
    m_store.reset();
    m_panel.kill();
}

QString EditorRig::settingsFile() const {
    return m_home.filePath(QStringLiteral("ORNAK-01/ORNAK-01.conf"));
}

void EditorRig::writeSettingsFile(const QByteArray& content) const {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write fails here; the rest of the buffer reaches the disk when the QFile closes at
    // the end of the function.
    ASSERT_EQ(file.write(content), content.size());
}

void EditorRig::startPanel(const QStringList& options) {
    const QStringList all = options + QStringList{QStringLiteral("--state-file"), m_panelStatePath};
    ASSERT_TRUE(m_panel.start(all, m_panelLink)) << m_panel.error().toStdString();
}

QByteArray EditorRig::panelState() const {
    QFile file(m_panelStatePath);
    // A file that cannot be opened reads as empty, the same as a panel that has not written its
    // state yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void EditorRig::openEditor(bool storePanelPort) {
    m_store = std::make_unique<QSettingsStore>();
    if (storePanelPort) {
        // Both entries have to be in the store before the port and the window are built on it: the
        // chosen port becomes "3", and key "3" under "Ports" holds the symlink's path.
        ASSERT_TRUE(storeCommPort(*m_store, std::to_string(kPanelPort)));
        ASSERT_TRUE(
            m_store->setValue("Ports", std::to_string(kPanelPort), m_panelLink.toStdString()));
    }
    m_port = std::make_unique<QtSerialPort>(*m_store);
    m_window = std::make_unique<frmMainConfig>(*m_port, *m_store);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_boxes = std::make_unique<testing::MessageBoxCloser>();
    // Restarted last, so the time spent building and showing the window does not count as a
    // blocked event loop.
    m_probe->restart();
}

void EditorRig::click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    // A check box 20 pixels high is clicked at (6, 10), near its left edge; any other button at
    // its centre.
    const QPoint at = indicator ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void EditorRig::click(const QString& name) {
    click(child<QAbstractButton>(name));
}

void EditorRig::choose(const QString& list, const QString& text) {
    auto* combo = child<QComboBox>(list);
    ASSERT_NE(combo, nullptr);
    // findText() gives -1 for a text that is not in the list, which fails the test instead of
    // clearing the selection.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
}

void EditorRig::menu(const char* action) {
    // child() has already recorded the failure when there is no such action; the check only keeps
    // the null pointer from being used.
    if (auto* item = child<QAction>(action)) {
        item->trigger();
    }
}

void EditorRig::write() {
    menu("mnuDownload");
}

void EditorRig::read() {
    menu("mnuUpload");
}

void EditorRig::change(const QString& newAddress) {
    // The search starts at the group box because "Command1" is not a unique name: the Setup dialog
    // has a button called that too.
    QGroupBox* modbus = m_window->findChild<QGroupBox*>("Frame4");
    modbus->findChild<QLineEdit*>("TextAddrNew")->setText(newAddress);
    modbus->findChild<QPushButton*>("Command1")->click();
}

PanelConfig EditorRig::startWithWork(const QStringList& panelOptions) {
    startPanel(panelOptions);
    openEditor();
    // A fatal assertion in openEditor() leaves only that function, so a missing window has to be
    // caught here before it is used.
    if (!m_window) {
        return {};
    }
    editSomeWork(*m_window);
    return shown();
}

bool EditorRig::awaitBox(std::size_t n, int timeoutMs, const char* text, QMessageBox::Icon icon,
                         const QString& reason) {
    // Boxes count from 0, so the box with n = 2 is there once three have been shown.
    if (!waitForBoxes(n + 1, timeoutMs)) {
        ADD_FAILURE() << "no \"" << text << "\" within " << timeoutMs << " ms; " << boxes().size()
                      << " boxes shown";
        return false;
    }
    expectBox(n, text, icon, reason);
    // Only the text decides the result: a wrong icon or reason fails the test through expectBox()
    // but still returns true.
    return boxes()[n].text == QLatin1String(text);
}

bool EditorRig::waitForBoxes(std::size_t count, int timeoutMs) {
    return waitUntil([&] { return boxes().size() >= count; }, timeoutMs);
}

void EditorRig::expectBoxCaption(std::size_t n, const char* text, QMessageBox::Icon icon) const {
    ASSERT_LT(n, boxes().size()) << "no box number " << n << " for \"" << text << "\"";
    const testing::SeenBox& box = boxes()[n];
    EXPECT_EQ(box.text.toStdString(), text);
    EXPECT_EQ(box.icon, icon) << text;
    EXPECT_EQ(box.title.toStdString(), "ORNAK-01") << text;
}

void EditorRig::expectBox(std::size_t n, const char* text, QMessageBox::Icon icon,
                          const QString& reason) const {
    expectBoxCaption(n, text, icon);
    // The assertion in expectBoxCaption() ends only that call, so the index is checked again
    // before it is used.
    if (n >= boxes().size()) {
        return;
    }
    const testing::SeenBox& box = boxes()[n];
    // Handled apart because contains() is true for an empty string and would let an unexpected
    // informative text pass.
    if (reason.isEmpty()) {
        EXPECT_TRUE(box.informative.isEmpty()) << box.informative.toStdString();
    } else {
        EXPECT_TRUE(box.informative.contains(reason))
            << "\"" << box.informative.toStdString() << "\" lacks \"" << reason.toStdString()
            << "\"";
    }
}

QComboBox* EditorRig::setupPortField() const {
    frmSetup* setup = frmSetup::openInstance();
    return setup && setup->isVisible() ? setup->findChild<QComboBox*>("Combo3") : nullptr;
}

void EditorRig::chooseInSetup(const QString& text) {
    QComboBox* field = setupPortField();
    ASSERT_NE(field, nullptr) << "the Setup dialog is not open";
    field->setCurrentText(text);
    frmSetup::openInstance()->findChild<QPushButton*>("Command1")->click();
    // Carries out a deleteLater() left by the click now, rather than when control next returns to
    // the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorRig::closeSetup() {
    if (frmSetup* setup = frmSetup::openInstance()) {
        setup->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString EditorRig::currentAddress() const {
    return m_window->findChild<QLineEdit*>("TextAddrNow")->text();
}

void EditorRig::restartPanel(const QStringList& options) {
    // The old panel has to be gone and its loss noticed before a new one takes over the symlink.
    // Without an editor the wait ends at once; if it times out, no new panel is started.
    m_panel.kill();
    // Plugging the adapter in again takes a moment, in which the editor notices the hang-up.
    ASSERT_TRUE(waitUntil([&] { return !m_port || !m_port->isOpen(); }, kHangUpNoticedMs))
        << "the editor never noticed the hang-up";
    startPanel(options);
}

void EditorRig::expectLaterChangeWorks() {
    // A dialog left from an earlier failure would spoil the last check, which expects that this
    // command opened none.
    closeSetup();
    const std::size_t before = boxes().size();
    const std::size_t framesBefore = m_panel.log("RX").size();
    // Sends the address already shown, so the panel keeps the one it had.
    change(currentAddress());
    ASSERT_TRUE(awaitBox(before, 1000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    // The box alone does not prove delivery, as the command awaits no reply; with 4 received
    // frames logged before, a fifth must appear.
    EXPECT_TRUE(m_panel.waitForLines("RX", framesBefore + 1, 2000))
        << "the panel never got the address change";
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
}

}  // namespace ornak::test
