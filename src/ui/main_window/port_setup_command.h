#pragma once
// "Communication Setting" of the main window: opens the one Setup dialog over the system's serial
// ports and applies its choice to the store and the port. It holds the system's port sources
// (made at the first opening) for as long as a dialog it opened may use them.
//
//     m_portSetup = new PortSetupCommand(this, m_store, m_port, [this] { ...the store failed... });
//     connect(action, &QAction::triggered, m_portSetup, &PortSetupCommand::show);

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "platform/notifying_serial_port.h"
#include "settings/settings_store.h"

class QWidget;

namespace ornak {

class frmSetup;
struct SystemPortSources;

class PortSetupCommand : public QObject {
    Q_OBJECT

public:
    // window owns the dialog; onStoreFailed runs when OK's choice could not be stored.
    PortSetupCommand(QWidget* window, SettingsStore& store, NotifyingSerialPort& port,
                     std::function<void()> onStoreFailed);
    // Deletes the dialogs it opened that are not gone yet, before the sources they list go.
    ~PortSetupCommand() override;

    // Opens the dialog, or brings the open one forward.
    void show();

private:
    QWidget* m_window;
    SettingsStore& m_store;
    NotifyingSerialPort& m_port;
    std::function<void()> m_onStoreFailed;
    std::unique_ptr<SystemPortSources> m_system;
    QList<QPointer<frmSetup>> m_dialogs;
};

}  // namespace ornak
