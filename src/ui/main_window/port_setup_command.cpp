// The Setup dialog as the main window opens it, over the system's port sources.

#include "ui/main_window/port_setup_command.h"

#include <utility>

#include "platform/system_port_sources.h"
#include "settings/port_assignment.h"
#include "ui/setup/frm_setup.h"

namespace ornak {

// The store and the port are kept by reference, so both must outlive this object, which its parent
// window deletes at the latest.
PortSetupCommand::PortSetupCommand(QWidget* window, SettingsStore& store, NotifyingSerialPort& port,
                                   std::function<void()> onStoreFailed)
    : QObject(window),
      m_window(window),
      m_store(store),
      m_port(port),
      m_onStoreFailed(std::move(onStoreFailed)) {}

// The body runs before the members are destroyed, so m_system still stands while the dialogs go. A
// dialog already gone left a null pointer, which delete ignores.
PortSetupCommand::~PortSetupCommand() {
    for (const QPointer<frmSetup>& dialog : m_dialogs) {
        delete dialog.data();
    }
}

void PortSetupCommand::show() {
    // Made once and kept: a closed dialog awaiting deletion may still hold the raw pointers taken
    // from it below.
    if (!m_system) {
        m_system = std::make_unique<SystemPortSources>();
    }
    const PortSources sources{&m_system->ports, &m_system->links, &m_system->changes};
    frmSetup* shown = frmSetup::showSingle(
        m_store, m_window,
        [this](const SetupChoice& choice) {
            // Whether the port is open is asked when the choice arrives, not when the dialog
            // opens.
            const bool stored =
                applySetupChoice(m_store, choice, m_port.isOpen(),
                                 [this](std::int16_t number) { m_port.setPortNumber(number); });
            if (!stored && m_onStoreFailed) {
                m_onStoreFailed();
            }
        },
        sources);
    // Closed dialogs delete themselves later; those gone already are forgotten.
    m_dialogs.removeAll(nullptr);
    // An open dialog brought forward again is already listed.
    if (!m_dialogs.contains(shown)) {
        m_dialogs.append(shown);
    }
}

}  // namespace ornak
