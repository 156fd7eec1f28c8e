/*
 * Runs the real editor window against a simulated panel process, joined by a pseudo-terminal link
 * in a temporary folder. A test starts the panel, opens the editor, triggers commands through the
 * window's own widgets and reads the outcome from the recorded message boxes and the panel's log.
 * Message boxes and log lines add up over a test, so checks go by index or by a count taken
 * beforehand. Settings must be redirected before a store is created, and the panel's port stored
 * before the window is built.
 */
#include "editor_rig.h"

#include <signal.h>
#include <sys/types.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <chrono>
#include <iostream>

#include "settings/frm_setup.h"
#include "settings/port_setting.h"

namespace ornak::faults {

namespace {

constexpr int kPanelKillWaitMs = 5000;
// The editor notices a hang-up from its event loop within milliseconds on an idle machine.
constexpr int kHangUpNoticedMs = 5000;

}  // namespace

// Measures how long the event loop was held up: a blocked loop delivers the tick late, so the gap
// between two ticks grows. Ticks at 20, 40 and 340 ms give a longest gap of 300. An undisturbed
// gap is about kPeriodMs, not 0.
LoopProbe::LoopProbe() {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const qint64 now = m_clock.elapsed();
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        m_lastMs = now;
        ++m_ticks;
    });
    m_timer.start(kPeriodMs);
    restart();
}

// The last tick's time is read off this clock, so both go back to zero together; the first gap
// then counts from here.
void LoopProbe::restart() {
    m_clock.start();
    m_lastMs = 0;
    m_longestMs = 0;
    m_ticks = 0;
}

// Polls the panel's log from a thread of its own, so the kill can fall in the middle of a command
// while the test's thread runs the editor. The panel must outlive the thread, which keeps a
// reference to it.
PanelKiller::PanelKiller(const test::SimProcess& panel, std::string tag, std::size_t count) {
    const auto pid = static_cast<pid_t>(panel.processId());
    m_thread = std::thread([this, &panel, pid, tag = std::move(tag), count] {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kPanelKillWaitMs);
        // Bounds the thread's life, so that join() returns even when the awaited line never comes.
        while (std::chrono::steady_clock::now() < deadline) {
            if (panel.log(tag).size() >= count) {
                m_killed = ::kill(pid, SIGKILL) == 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

PanelKiller::~PanelKiller() {
    join();
}

// May be called again, as the destructor does after a test's own call. The result is read only
// once the thread has ended, so it needs no lock.
bool PanelKiller::join() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return m_killed;
}

// Bell and Both go to different inputs, 4 and 5, because Both on a row puts its sounder back to
// the buzzer. Input 64 covers the last row.
void editSomeWork(frmMainConfig& window) {
    ConfigTarget& target = window.configTarget();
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
    window.findChild<QComboBox*>("cbbFaultDelayTime")->setCurrentIndex(4);
}

void EditorRig::SetUp() {
    ASSERT_TRUE(m_home.isValid());
    // The user's store of this process lives in the temporary folder, never in a real home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
    // setPath acts only on QSettings objects created later, so this has to come before openEditor
    // makes the store.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
    m_panelLink = m_home.filePath(QStringLiteral("panel"));
    m_probe = std::make_unique<LoopProbe>();
}

void EditorRig::TearDown() {
    if (m_window) {
        // How long the window was held up at most, for the test report.
        RecordProperty("longest_block_ms", static_cast<int>(m_probe->longestGapMs()));
        std::cout << "[ FIGURES  ] event loop blocked at most " << m_probe->longestGapMs()
                  << " ms\n";
    }
    // The window uses the port and the store, and the port uses the store, so they are destroyed
    // in that order. The panel goes last, so the editor sees no hang-up while closing.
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
    ASSERT_EQ(file.write(content), content.size());
}

void EditorRig::startPanel(const QStringList& options) {
    ASSERT_TRUE(m_panel.start(options, m_panelLink)) << m_panel.error().toStdString();
}

// With storePanelPort false the settings stay as the test left them. A failed assertion leaves
// only this function, with m_window still null.
void EditorRig::openEditor(bool storePanelPort) {
    m_store = std::make_unique<QSettingsStore>();
    if (storePanelPort) {
        ASSERT_TRUE(storeCommPort(*m_store, std::to_string(kPanelPort)));
        ASSERT_TRUE(m_store->setValue(kPortsSection, std::to_string(kPanelPort),
                                      m_panelLink.toStdString()));
    }
    m_port = std::make_unique<QtSerialPort>(*m_store);
    m_window = std::make_unique<frmMainConfig>(*m_port, *m_store);
    m_window->show();
    m_boxes = std::make_unique<testing::MessageBoxCloser>();
    // Leaves the time spent building and showing the window out of the longest gap.
    m_probe->restart();
}

// "Download" is the write to the panel and "Upload" the read from it. The outcome arrives as a
// message box, often after this returns.
void EditorRig::write() {
    m_window->findChild<QAction*>("mnuDownload")->trigger();
}

void EditorRig::read() {
    m_window->findChild<QAction*>("mnuUpload")->trigger();
}

void EditorRig::change(const QString& newAddress) {
    // The Setup dialog has a Command1 too, so the button is looked up inside this group box.
    QGroupBox* modbus = m_window->findChild<QGroupBox*>("Frame4");
    modbus->findChild<QLineEdit*>("TextAddrNew")->setText(newAddress);
    modbus->findChild<QPushButton*>("Command1")->click();
}

PanelConfig EditorRig::startWithWork(const QStringList& panelOptions) {
    startPanel(panelOptions);
    openEditor();
    if (!m_window) {
        return {};
    }
    editSomeWork(*m_window);
    return shown();
}

// n counts from 0, so box 2 needs three boxes shown. The result tells only whether the text
// matched; a wrong icon or reason is recorded as a failure but still returns true.
bool EditorRig::awaitBox(std::size_t n, int timeoutMs, const char* text, QMessageBox::Icon icon,
                         const QString& reason) {
    if (!waitForBoxes(n + 1, timeoutMs)) {
        ADD_FAILURE() << "no \"" << text << "\" within " << timeoutMs << " ms; " << boxes().size()
                      << " boxes shown";
        return false;
    }
    expectBox(n, text, icon, reason);
    return boxes()[n].text == QLatin1String(text);
}

bool EditorRig::waitForBoxes(std::size_t count, int timeoutMs) {
    return testing::waitUntil([&] { return boxes().size() >= count; }, timeoutMs);
}

void EditorRig::expectBox(std::size_t n, const char* text, QMessageBox::Icon icon,
                          const QString& reason) const {
    ASSERT_LT(n, boxes().size()) << "no box number " << n << " for \"" << text << "\"";
    const testing::SeenBox& box = boxes()[n];
    EXPECT_EQ(box.text.toStdString(), text);
    EXPECT_EQ(box.icon, icon) << text;
    EXPECT_EQ(box.title.toStdString(), "ORNAK-01") << text;
    // An empty reason demands a box without informative text; it does not mean that any reason
    // will do.
    if (reason.isEmpty()) {
        EXPECT_TRUE(box.informative.isEmpty()) << box.informative.toStdString();
    } else {
        EXPECT_TRUE(box.informative.contains(reason))
            << "\"" << box.informative.toStdString() << "\" lacks \"" << reason.toStdString()
            << "\"";
    }
}

// Null also when the dialog exists but is hidden, so tests use it to ask whether Setup is open.
QComboBox* EditorRig::setupPortField() const {
    frmSetup* setup = frmSetup::openInstance();
    return setup && setup->isVisible() ? setup->findChild<QComboBox*>("Combo3") : nullptr;
}

void EditorRig::chooseInSetup(const QString& text) {
    QComboBox* field = setupPortField();
    ASSERT_NE(field, nullptr) << "the Setup dialog is not open";
    field->setCurrentText(text);
    frmSetup::openInstance()->findChild<QPushButton*>("Command1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void EditorRig::closeSetup() {
    if (frmSetup* setup = frmSetup::openInstance()) {
        setup->close();
    }
    // An object given to deleteLater stays until its event is delivered; naming the event type
    // delivers it now, so a closed dialog waiting for deletion is gone on return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString EditorRig::currentAddress() const {
    return m_window->findChild<QLineEdit*>("TextAddrNow")->text();
}

void EditorRig::restartPanel(const QStringList& options) {
    // The editor must drop the dead terminal before a new one appears behind the same link, or the
    // next command could still use the old descriptor.
    m_panel.kill();
    // Plugging the adapter in again takes a moment, in which the editor notices the hang-up.
    ASSERT_TRUE(
        test::runEventsUntil([&] { return !m_port || !m_port->isOpen(); }, kHangUpNoticedMs))
        << "the editor never noticed the hang-up";
    startPanel(options);
}

void EditorRig::expectLaterChangeWorks() {
    closeSetup();
    const std::size_t before = boxes().size();
    const std::size_t framesBefore = m_panel.log("RX").size();
    // Sending the address already in use exercises the whole exchange and leaves the panel where
    // the editor expects it.
    change(currentAddress());
    ASSERT_TRUE(awaitBox(before, 1000, "DOWNLOAD COMPLETED", QMessageBox::Information));
    EXPECT_TRUE(m_panel.waitForLines("RX", framesBefore + 1, 2000))
        << "the panel never got the address change";
    EXPECT_EQ(frmSetup::openInstance(), nullptr);
}

}  // namespace ornak::faults
