// QSerialPortInfo behind PortEnumerator: each port's device, description, maker and USB ids.

#include "platform/qt_port_enumerator.h"

#include <QSerialPortInfo>

namespace ornak {

// Copies every port Qt reports into a PortInfo, in Qt's order and unfiltered, with the text
// converted to UTF-8. Nothing is kept between calls.
std::vector<PortInfo> QtPortEnumerator::ports() const {
    std::vector<PortInfo> ports;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        PortInfo info;
        info.portName = port.portName().toStdString();
        info.device = port.systemLocation().toStdString();
        info.description = port.description().toStdString();
        info.manufacturer = port.manufacturer().toStdString();
        info.serialNumber = port.serialNumber().toStdString();
        // Qt returns 0 for an id it does not know, so an absent id is left unset rather than
        // stored as 0.
        if (port.hasVendorIdentifier()) {
            info.vendorId = port.vendorIdentifier();
        }
        if (port.hasProductIdentifier()) {
            info.productId = port.productIdentifier();
        }
        ports.push_back(std::move(info));
    }
    return ports;
}

}  // namespace ornak
