// Lists the serial ports with their descriptions and, on Linux, the by-id links that stay with
// an adapter across plugging and reboots: the same list, in the same order, as the Setup
// dialog's.

#include "cli/serial_port_list.h"

#include "platform/link_directory.h"
#include "platform/qt_port_enumerator.h"
#include "settings/port_setting.h"

namespace ornak::cli {

std::vector<SerialPortEntry> listSerialPorts() {
    const PortNaming naming = hostPortNaming();
    const std::vector<DeviceLink> links =
        naming == PortNaming::Posix ? LinkDirectory().links() : std::vector<DeviceLink>{};
    std::vector<SerialPortEntry> entries;
    for (const ListedPort& port : listPorts(QtPortEnumerator().ports(), links, naming)) {
        SerialPortEntry e;
        e.name = QString::fromStdString(port.info.portName);
        e.device = QString::fromStdString(port.info.device);
        e.description = QString::fromStdString(port.info.description);
        e.manufacturer = QString::fromStdString(port.info.manufacturer);
        e.serialNumber = QString::fromStdString(port.info.serialNumber);
        // Only a by-id link is a stable path here; a port without one has none to offer.
        if (!port.links.empty()) {
            e.stablePath = QString::fromStdString(port.links.front());
        }
        entries.push_back(e);
    }
    return entries;
}

}  // namespace ornak::cli
