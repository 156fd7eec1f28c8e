#pragma once
// The serial ports of this computer for "ornak-cli ports", from QSerialPortInfo.
// For now ornak-cli asks QSerialPortInfo itself; once the editor's shared port enumeration
// (settings/PortEnumerator) is merged, listSerialPorts() is to be answered by it instead.

#include <QString>
#include <vector>

namespace ornak::cli {

struct SerialPortEntry {
    QString name;          // "ttyUSB0", "COM3"
    QString device;        // "/dev/ttyUSB0", "COM3": what --device takes
    QString description;   // "USB-RS485 Cable", or empty
    QString manufacturer;  // or empty
    QString serialNumber;  // or empty
    // A path that names this adapter whichever order the system found the adapters in
    // (/dev/serial/by-id/...), empty when there is none.
    QString stablePath;
};

// Sorted by device.
std::vector<SerialPortEntry> listSerialPorts();

}  // namespace ornak::cli
