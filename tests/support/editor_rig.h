#pragma once
// The whole editor as a user runs it, against the emulated panel on a pseudo-terminal: the main
// window over the real serial adapter and the real settings store (its file in a temporary
// folder), the panel as a child process reached through a symlink, a closer that records and
// closes every message box, and a probe that measures how long the event loop was held up. The
// end-to-end and the fault tests derive their fixtures from it.
//
// Port 3 names the panel's symlink, so a panel that is killed and started again is reached at
// the same place, as an adapter plugged in again would be.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "loop_probe.h"
#include "message_boxes.h"
#include "model/panel_config.h"
#include "panel_killer.h"
#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "sim_process.h"
#include "ui/main_window/frm_main_config.h"
#include "ui/main_window/input_properties.h"

class QAbstractButton;
class QComboBox;

namespace ornak::test {

// An engineer's unsaved work: every kind of field away from its default.
void editSomeWork(frmMainConfig& window);

class EditorRig : public ::testing::Test {
protected:
    static constexpr int kPanelPort = 3;
    static constexpr int kWriteWaitMs = 5000;  // three ticks and the frames, with room
    static constexpr int kReadWaitMs = 6000;   // four ticks and the frames, with room
    // The pauses the protocol demands (500 ms in a receive event, 250 ms twice in a write) do
    // not hold the window up; window_answers_test measures how little does. This bound is
    // generous for a machine under load.
    static constexpr qint64 kMaxBlockMs = 1500;

    void SetUp() override;
    void TearDown() override;

    // The settings file of the user's store, written as it stands before the editor starts.
    QString settingsFile() const;
    void writeSettingsFile(const QByteArray& content) const;

    // Starts the panel behind the symlink with these options; fails the test otherwise. The
    // panel writes the block it holds to a file of the rig's (see panelState()).
    void startPanel(const QStringList& options = {});
    // A panel that was killed (or never started) comes back on the same symlink.
    void restartPanel(const QStringList& options = {});
    // Starts the editor: store, port and window, as main() does, with the window shown on the
    // screen. Port 3 is stored and names the panel's symlink unless the test wrote its own
    // settings.
    void openEditor(bool storePanelPort = true);

    // The window's control of this object name, below `below` when given; fails the test when
    // there is none.
    template <typename T = QWidget>
    T* child(const QString& name, const QObject* below = nullptr) const {
        T* found = (below ? below : m_window.get())->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
        return found;
    }
    InputProperties* row(int n) const { return m_window->inputRow(n); }
    // A user's click; option buttons and check boxes on their indicator, so a caption shorter
    // than its control still takes the click.
    void click(QAbstractButton* button);
    void click(const QString& name);
    // The user picks the entry showing this text from the drop-down list.
    void choose(const QString& list, const QString& text);
    // The menu item of this object name.
    void menu(const char* action);

    void write();
    void read();
    void change(const QString& newAddress);
    // The panel with these options, the editor on it, and the engineer's work in the window;
    // returns the work as the window shows it.
    PanelConfig startWithWork(const QStringList& panelOptions = {});

    // Runs the event loop until this many boxes were shown, or timeoutMs passed.
    bool waitForBoxes(std::size_t count, int timeoutMs);
    // Waits up to timeoutMs for the box shown n-th and checks it as expectBox does; false when
    // it did not come or carries another text.
    bool awaitBox(std::size_t n, int timeoutMs, const char* text, QMessageBox::Icon icon,
                  const QString& reason = {});
    // The box shown n-th (from 0): its text, icon and the ORNAK-01 title; its informative text
    // contains `reason` (empty: has none).
    void expectBox(std::size_t n, const char* text, QMessageBox::Icon icon,
                   const QString& reason = {}) const;
    // The same without a look at the informative text.
    void expectBoxCaption(std::size_t n, const char* text, QMessageBox::Icon icon) const;
    const std::vector<testing::SeenBox>& boxes() const { return m_boxes->seen(); }

    // The Setup dialog that a failure opened: its port field, and OK with a chosen text.
    QComboBox* setupPortField() const;
    void chooseInSetup(const QString& text);
    void closeSetup();

    // What the window shows now, through the link's own view of it.
    PanelConfig shown() const { return m_window->configSnapshot(); }
    QString currentAddress() const;

    // The block B1 to B112 the panel holds, as the hex text it writes after every change; empty
    // before the first change.
    QByteArray panelState() const;

    // A command that goes through on the working panel now behind the symlink, without a
    // restart of the editor: the address change, which awaits no reply.
    void expectLaterChangeWorks();

    QTemporaryDir m_home;
    QString m_panelLink;
    QString m_panelStatePath;
    SimProcess m_panel;
    std::unique_ptr<QSettingsStore> m_store;
    std::unique_ptr<QtSerialPort> m_port;
    std::unique_ptr<frmMainConfig> m_window;
    std::unique_ptr<testing::MessageBoxCloser> m_boxes;
    std::unique_ptr<LoopProbe> m_probe;
};

}  // namespace ornak::test

namespace ornak::faults {
// The fault tests' names for the rig and its helpers.
using test::EditorRig;
using test::editSomeWork;
using test::LoopProbe;
using test::PanelKiller;
}  // namespace ornak::faults
