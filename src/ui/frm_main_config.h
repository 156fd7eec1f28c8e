#pragma once
// frmMainConfig, the editor's main window: the panel-wide settings across the top, the ten
// bulk-edit buttons, and the 64 input rows with their delay lists on seven tabs; menus that
// write, read and open the Communication Setup dialog, and the "Change" button for the address.
//
// The window owns the configuration as its controls show it, the link and the one-second timer
// Timer1. It is the link's host (messages, pauses, timer, stored port) and the target a read
// is applied through, so that every reaction of the rows and boxes runs as in a user's edit.
// Timer ticks and the port's receive notifications reach the link queued, so both keep coming
// while a message box of the link is open.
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

#include <QMainWindow>
#include <array>

#include "link/link.h"
#include "link/link_host.h"
#include "model/input_value.h"
#include "model/panel_config.h"
#include "platform/notifying_serial_port.h"
#include "protocol/config_target.h"
#include "settings/settings_store.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QTimer;

namespace ornak {

class DropDownList;
class InputProperties;
class LineMonitor;

class frmMainConfig : public QMainWindow, public LinkHost, public ConfigTarget {
    Q_OBJECT

public:
    static constexpr int kTabCount = 7;
    static constexpr int kTimerIntervalMs = 1000;
    // The outer size, frame, caption and menu bar included, never exceeds this (twips).
    static constexpr int kMaxOuterWidthTwips = 14460;
    static constexpr int kMaxOuterHeightTwips = 12255;

    frmMainConfig(NotifyingSerialPort& port, SettingsStore& store, QWidget* parent = nullptr);
    ~frmMainConfig() override;

    Link& link() { return m_link; }
    const Link& link() const { return m_link; }
    // Input n, 1 to 64.
    InputProperties* inputRow(int n) const;
    QComboBox* delayList(int n) const;

    // LinkHost
    PanelConfig configSnapshot() const override;
    std::string currentAddressText() const override;
    std::string newAddressText() const override;
    void setCurrentAddressText(const std::string& text) override;
    ConfigTarget& configTarget() override { return *this; }
    void showMessage(const std::string& text, MessageIcon icon,
                     const std::string& informative = {}) override;
    void openSetupDialog() override;
    void pause(int milliseconds) override;
    void startTimer() override;
    void stopTimer() override;
    std::string storedPortText() const override;

    // ConfigTarget: a read applied through the window's own controls.
    void setCurrentAddress(const std::string& text) override;
    void setInputType(int input, InputType value) override;
    void setFaultType(int input, FaultType value) override;
    void setOutputType(int input, OutputType value) override;
    void setOutputBoth(int input, OutputBoth value) override;
    void setFaultIndicator(int input, FaultIndicator value) override;
    void setAutoAckEnabled(bool enabled) override;
    void runAutoAckHandler() override;
    void setAutoAckTime(int index) override;
    void setFlashingRate(int milliseconds) override;
    void setPointCount(int count) override;
    void setDelay(int input, int index) override;
    void setRingbackEnabled(bool enabled) override;
    void runRingbackHandler() override;
    void setRingbackTime(int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildContent();
    void buildPanelSettings(QWidget* content);
    void buildBulkButtons(QWidget* content);
    void buildTabs(QWidget* content);
    void buildMenus();
    void connectControls();
    void load();

    // Frames and scroll bars on the tabs are laid out in the tab control's coordinates; the
    // pages start below the tab strip.
    void placeTabContents();
    void applySizeLimit();

    // Handlers.
    void onAutoAckClick();
    void onRingbackClick();
    void onPointCountSelected(int count);
    void onScrollChange(int bar);
    void setAllRows(void (InputProperties::*setter)(const InputValue&), const char* value);
    void onTimeAllChange();
    void showSetupDialog();

    // Top of input n's row and delay frame inside its tab's frame, in twips, by its tab's bar.
    int rowTopTwips(int n) const;

    NotifyingSerialPort& m_port;
    SettingsStore& m_store;
    Link m_link;
    QTimer* m_timer = nullptr;

    std::array<QRadioButton*, kPointCounts.size()> m_pointCount{};
    std::array<QRadioButton*, kFlashingRates.size()> m_flashingRate{};
    QCheckBox* m_autoAck = nullptr;
    DropDownList* m_autoAckTime = nullptr;
    QLabel* m_autoAckUnit = nullptr;
    QCheckBox* m_ringback = nullptr;
    DropDownList* m_ringbackTime = nullptr;
    QLabel* m_ringbackUnit = nullptr;
    QLineEdit* m_addressNow = nullptr;
    QLineEdit* m_addressNew = nullptr;
    QPushButton* m_changeAddress = nullptr;
    DropDownList* m_commonDelay = nullptr;
    QPushButton* m_timeAllChange = nullptr;

    struct BulkButton {
        QPushButton* button = nullptr;
        void (InputProperties::*setter)(const InputValue&) = nullptr;
        const char* value = nullptr;
    };
    std::array<BulkButton, 10> m_bulk{};

    QTabWidget* m_tabs = nullptr;
    std::array<QGroupBox*, kTabCount> m_tabFrames{};
    std::array<QScrollBar*, kTabCount> m_bars{};
    std::array<InputProperties*, kInputCount> m_rows{};
    std::array<QGroupBox*, kInputCount> m_delayFrames{};
    std::array<DropDownList*, kInputCount> m_delays{};

    QAction* m_exit = nullptr;
    QAction* m_comSetting = nullptr;
    QAction* m_download = nullptr;
    QAction* m_upload = nullptr;
    QAction* m_lineMonitorAction = nullptr;
    LineMonitor* m_lineMonitor = nullptr;
};

}  // namespace ornak
