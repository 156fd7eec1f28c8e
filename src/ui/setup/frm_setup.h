#pragma once
// frmSetup, the Communication Setup dialog: shows the fixed line settings (9600 baud, 8 data
// bits, no parity, 1 stop bit) and lets the user choose the serial port by number ("Com3"),
// with the device that number names on this computer shown under the field. Below, the serial
// ports this computer has (and the existing devices mapped to port numbers that the system does
// not list, such as pseudo-terminals), listed again whenever the system says they may have
// changed while the dialog is open; a port chosen there becomes, on OK, the device of the chosen
// number (on Windows, choosing COMk sets the number k).
//
// The dialog owns neither the settings store, the port nor the system's sources of ports: it
// reads the store (the stored port and the "Ports/n" device names), lists what the sources say
// and hands the choice back; its owner applies it. Use from the main window (and from the link's
// openSetupDialog) like this, with the system's sources from src/platform:
//
//     frmSetup::showSingle(m_store, this, [this](const SetupChoice& choice) {
//         applySetupChoice(m_store, choice, m_port.isOpen(),
//                          [this](std::int16_t n) { m_port.setPortNumber(n); });
//     }, {&m_system.ports, &m_system.links, &m_system.changes});
//
// showSingle returns at once (the dialog does not block its owner). It creates the dialog when
// none is open; otherwise it brings the open one forward and keeps that one's wiring. On OK the
// dialog hides, calls onChosen with the text after "Com" exactly as typed (it may name no
// number: "", "abc", "99999") and the port chosen in the list, if any, then closes. Cancel and
// the window's close button only close. A dialog opened by showSingle deletes itself when
// closed, and the next opening starts from the fixed layout again; a dialog built with the
// constructor alone belongs to its creator.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/port_assignment.h"
#include "settings/port_list.h"
#include "settings/port_setting.h"
#include "settings/settings_store.h"

class QComboBox;
class QLabel;
class QGroupBox;
class QPushButton;

namespace ornak {

class PortListView;
class PortScanner;

// Where the dialog's port list comes from, handed in by its owner (the system's sources are in
// src/platform; tests and tools give their own). Every source must outlive the dialog. A null
// list source lists nothing; without a change source the list is made once, at opening.
struct PortSources {
    const PortEnumerator* ports = nullptr;
    const DeviceLinkSource* links = nullptr;
    PortChangeSource* changes = nullptr;
    PortNaming naming = hostPortNaming();
};

class frmSetup : public QDialog {
    Q_OBJECT

public:
    using ChosenHandler = std::function<void(const SetupChoice& choice)>;

    // Builds the dialog and runs its load: reads "Comm Port" from the store, lists the serial
    // ports and follows their changes. The store must outlive the dialog.
    explicit frmSetup(const SettingsStore& store, const PortSources& sources = {},
                      QWidget* parent = nullptr);
    ~frmSetup() override;

    // Shows the one dialog of the process without blocking the owner: creates it (a window
    // of owner, deleted when closed) with onChosen wired to portChosen, or raises and activates
    // the one already open. Returns the dialog shown.
    static frmSetup* showSingle(const SettingsStore& store, QWidget* owner, ChosenHandler onChosen,
                                const PortSources& sources = {});
    // The dialog showSingle keeps open, or null.
    static frmSetup* openInstance();

    // The text of Combo3 from its fourth character on: what OK hands back.
    QString portText() const;
    // The text under the port field, naming the device of the chosen number.
    QString deviceText() const;
    // What OK hands back now: the port text and the port chosen in the list.
    SetupChoice choice() const;
    // The line under the port list: what OK will do with the port chosen there.
    QString choiceText() const;

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // OK: the port text as typed, emitted while the dialog is hidden and before it closes.
    void portChosen(const QString& portText);

private:
    // The frame of the line settings with the port field and the device line under it.
    QGroupBox* buildLineGroup();
    void buildLayout();
    void connectControls();
    void load();
    void onOk();
    void updateDeviceLabel();
    void updateChoiceLabel();
    void onPortsScanned();
    // The system's ports and, on Posix, the existing devices mapped to port numbers.
    void showPorts(std::vector<ListedPort> ports);
    void onListChoice();

    const SettingsStore& m_store;
    PortSources m_sources;
    QComboBox* m_port = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_device = nullptr;
    PortListView* m_list = nullptr;
    QLabel* m_choice = nullptr;
    std::unique_ptr<PortScanner> m_scanner;
    PortChangeSource::Ticket m_following = 0;
    bool m_missedChange = false;
};

// The text under the port field for a port text (the part after "Com"): "Port 3 is /dev/ttyS2
// (present)" or "... (not present)", or "Not a port number". On Windows a port is present when
// it is among the listed ports.
QString describePort(const QString& portText, const SettingsStore& store, PortNaming naming,
                     const std::vector<ListedPort>& listed);

}  // namespace ornak
