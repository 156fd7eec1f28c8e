#pragma once
// frmSetup, the Communication Setup dialog: shows the fixed line settings (9600 baud, 8 data
// bits, no parity, 1 stop bit) and lets the user choose the serial port by number ("Com3"),
// with the device that number names on this computer shown under the field.
//
// The dialog owns neither the settings store nor the port: it reads the store (the stored port
// and the "Ports/n" device names) and hands the chosen port text back; its owner applies it.
// Use from the main window (and from the link's openSetupDialog) like this:
//
//     frmSetup::showSingle(m_store, this, [this](const std::string& portText) {
//         applyCommPortChoice(m_store, portText, m_port.isOpen(),
//                             [this](std::int16_t n) { m_port.setPortNumber(n); });
//     });
//
// showSingle returns at once (the dialog does not block its owner). It creates the dialog when
// none is open; otherwise it brings the open one forward and keeps that one's wiring. On OK the
// dialog hides, calls onChosen with the text after "Com" exactly as typed (it may name no
// number: "", "abc", "99999"), then closes. Cancel and the window's close button only close.
// A dialog opened by showSingle deletes itself when closed, and the next opening starts from
// the fixed layout again; a dialog built with the constructor alone belongs to its creator.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

#include "settings/settings_store.h"

class QComboBox;
class QLabel;

namespace ornak {

class frmSetup : public QDialog {
    Q_OBJECT

public:
    using ChosenHandler = std::function<void(const std::string& portText)>;

    // Builds the dialog and runs its load: reads "Comm Port" from the store. The store must
    // outlive the dialog.
    explicit frmSetup(const SettingsStore& store, QWidget* parent = nullptr);

    // Shows the one dialog of the process without blocking the owner: creates it (a window
    // of owner, deleted when closed) with onChosen wired to portChosen, or raises and activates
    // the one already open. Returns the dialog shown.
    static frmSetup* showSingle(const SettingsStore& store, QWidget* owner, ChosenHandler onChosen);
    // The dialog showSingle keeps open, or null.
    static frmSetup* openInstance();

    // The text of Combo3 from its fourth character on: what OK hands back.
    QString portText() const;
    // The text under the port field, naming the device of the chosen number.
    QString deviceText() const;

signals:
    // OK: the port text as typed, emitted while the dialog is hidden and before it closes.
    void portChosen(const QString& portText);

private:
    void buildLayout();
    void load();
    void onOk();
    void updateDeviceLabel();

    const SettingsStore& m_store;
    QComboBox* m_port = nullptr;
    QLabel* m_device = nullptr;
};

// The text under the port field for a port text (the part after "Com"): "Port 3 is /dev/ttyS2
// (present)" or "... (not present)", or "Not a port number".
QString describePort(const QString& portText, const SettingsStore& store);

}  // namespace ornak
