#pragma once
// frmMainConfig, the editor's main window: its menus, the link to the panel, the one-second timer
// Timer1 and every connection between them and the controls, all made in connectControls().
//
// Its jobs are spread over small units:
//   main_window_layout   the controls, where they stand, their names and value lists
//   config_controls      the controls as a view of the editor model: which control shows what,
//                        and each user action handed to the model's operation
//   control_reactions    the tabs by point count and the paging of rows
//   paged_tab_widget     the tab control whose unavailable tabs cannot be opened
//   accessible_controls  what assistive technology sees of the tabs and the lists
//   window_geometry      the size limit and the fitting into the screen
//   message_box          the link's message boxes
//   commissioning_commands  comparisons with a file and the panel, the report, verified writes
//   inputs_csv_commands  the inputs exported to and imported from a spreadsheet file
//   document_session     the file shown: open, save, new, the caption's mark, "Save changes?"
//   editor_undo          undo and redo: a QUndoStack of the editor model's changes
//   recovery_keeper      the copy of unsaved work, and its offer after an editor that ended
//   file_commands        the file and edit items of the menus
// The window is the link's host (outcomes shown as boxes, pauses, timer, stored port); the editor
// model (src/editor) holds the configuration, a write packs it and a read is applied to it
// through the model's operations, so every reaction of the rows and boxes runs as in a user's
// edit. Timer ticks and the port's receive notifications reach the link queued, so both keep
// coming while a message box of the link is open; during the link's pauses link_pauses holds
// them, with user input and the link's commands, until the pause is over.
//
// Construct it with the serial port and settings store its creator chose:
//
//     ornak::QSettingsStore store;
//     ornak::QtSerialPort port(store);
//     ornak::frmMainConfig window(port, store);
//     window.show();
//
// Any NotifyingSerialPort will do (tests use a scripted one). Controls carry their names as object
// names (InputP7, ComboT7, chkAutoAck, mnuDownload, VScroll1_3, ...); names that the rows repeat
// (Frame3, Frame4, Frame6, Frame7) also name frames of the window, so look those up below the right
// parent.

#include <QElapsedTimer>
#include <QMainWindow>
#include <QSize>
#include <optional>

#include "editor/editor_model.h"
#include "link/link.h"
#include "link/link_host.h"
#include "logging/link_log.h"
#include "platform/notifying_serial_port.h"
#include "settings/settings_store.h"
#include "ui/main_window/config_controls.h"
#include "ui/files/file_chooser.h"
#include "ui/main_window/main_window_layout.h"

class QComboBox;
class QTimer;

namespace ornak {

class CommissioningCommands;
class DocumentSession;
class FileCommands;
class InputProperties;
class InputsCsvCommands;
class LineMonitor;
class LinkPauses;
class PortSetupCommand;
class RecoveryKeeper;
class EditorUndo;

class frmMainConfig : public QMainWindow, public LinkHost {
    Q_OBJECT

public:
    static constexpr int kTabCount = ornak::kTabCount;
    static constexpr int kTimerIntervalMs = 1000;
    // The outer size, frame, caption and menu bar included, never exceeds this (twips).
    static constexpr int kMaxOuterWidthTwips = 14460;
    static constexpr int kMaxOuterHeightTwips = 12255;

    frmMainConfig(NotifyingSerialPort& port, SettingsStore& store, QWidget* parent = nullptr);
    ~frmMainConfig() override;

    Link& link() { return m_link; }
    const Link& link() const { return m_link; }
    // Input n, 1 to 64.
    InputProperties* inputRow(int n) const { return m_config.inputRow(n); }
    QComboBox* delayList(int n) const { return m_config.delayList(n); }
    // The one owner of what the user edits, and the controls that show it.
    EditorModel& model() { return m_model; }
    const EditorModel& model() const { return m_model; }
    ConfigControls& configControls() { return m_config; }
    const ConfigControls& configControls() const { return m_config; }

    // The file shown, the undo history and the recovery copy.
    DocumentSession& session() { return *m_session; }
    EditorUndo& undoHistory() { return *m_history; }
    RecoveryKeeper& recoveryKeeper() { return *m_recovery; }
    // Once the window is shown: offers the unsaved work of an editor that ended without
    // closing, then opens file (when given) as "Open..." does.
    void startUp(const QString& file = QString());

    // LinkHost
    PanelConfig configSnapshot() const override { return m_model.config(); }
    std::string currentAddressText() const override { return m_model.config().currentAddress; }
    std::string newAddressText() const override { return m_model.config().newAddress; }
    void setCurrentAddressText(const std::string& text) override;
    void applyRead(std::uint8_t replyAddress, const ReadData& data) override {
        m_model.applyRead(replyAddress, data);
    }
    void report(const LinkOutcome& outcome) override;
    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative = {}) override;
    void openSetupDialog() override;
    void pause(int milliseconds) override;
    std::int64_t nowMs() const override;
    void startTimer() override;
    void stopTimer() override;
    std::string storedPortText() const override;

    // The file commands' way of asking for a file (the standard dialogs by default).
    void setFileChooser(const FileChooser& chooser);
    CommissioningCommands& commissioning() const { return *m_commissioning; }
    InputsCsvCommands& inputsCsv() const { return *m_inputsCsv; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildContent();
    void buildMenus();
    void connectControls();
    // The start-up sequence, before the window is first shown.
    void load();

    void applySizeLimit();
    // After the first showing: the size limit, then the window is fitted into its screen.
    void settleOnScreen();
    // Makes the outer size, frame included, fit the available area of the window's screen
    // and moves the frame into it; a window that lies inside already is left as it is.
    void fitToScreen();

    void showSetupDialog();

    NotifyingSerialPort& m_port;
    SettingsStore& m_store;
    Link m_link;
    QTimer* m_timer = nullptr;
    LinkPauses* m_pauses = nullptr;
    QElapsedTimer m_clock;  // the link's durations
    // The traffic under the logging category "ornak.link", watched from the start.
    LinkLog m_linkLog;

    MainWindowControls m_controls;
    EditorModel m_model;
    ConfigControls m_config{m_controls, m_model};
    // The frame the window was last fitted with; a window system that adds or changes the
    // frame later gets the window fitted again.
    std::optional<QSize> m_fittedFrame;

    QAction* m_exit = nullptr;
    QAction* m_comSetting = nullptr;
    QAction* m_download = nullptr;
    QAction* m_upload = nullptr;
    QAction* m_lineMonitorAction = nullptr;
    LineMonitor* m_lineMonitor = nullptr;
    PortSetupCommand* m_portSetup = nullptr;

    CommissioningCommands* m_commissioning = nullptr;
    InputsCsvCommands* m_inputsCsv = nullptr;
    QAction* m_compareFile = nullptr;
    QAction* m_exportReport = nullptr;
    QAction* m_print = nullptr;
    QAction* m_exportCsv = nullptr;
    QAction* m_importCsv = nullptr;
    QAction* m_verifyAfterWrite = nullptr;
    QAction* m_comparePanel = nullptr;
    EditorUndo* m_history = nullptr;
    DocumentSession* m_session = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    FileCommands* m_fileCommands = nullptr;
};

}  // namespace ornak
