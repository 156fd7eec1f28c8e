#pragma once
// The serial ports of this computer for "ornak-cli ports", from the editor's shared port
// enumeration (the Setup dialog's list).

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

// In the order a person expects (ttyS2 before ttyS10, COM2 before COM10).
std::vector<SerialPortEntry> listSerialPorts();

}  // namespace ornak::cli
