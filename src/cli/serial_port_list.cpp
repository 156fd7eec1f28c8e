// Lists the serial ports with their descriptions and, on Linux, the by-id links that stay with
// an adapter across plugging and reboots.

#include "cli/serial_port_list.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace ornak::cli {

namespace {

// The first /dev/serial/by-id link that resolves to device.
QString stablePathOf(const QString& device) {
#ifdef Q_OS_LINUX
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty()) {
        return {};
    }
    const QFileInfoList links = byId.entryInfoList(QDir::System | QDir::Files, QDir::Name);
    for (const QFileInfo& link : links) {
        if (link.canonicalFilePath() == target) {
            return link.absoluteFilePath();
        }
    }
#else
    Q_UNUSED(device);
#endif
    return {};
}

}  // namespace

std::vector<SerialPortEntry> listSerialPorts() {
    std::vector<SerialPortEntry> entries;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry e;
        e.name = info.portName();
        e.device = info.systemLocation();
        e.description = info.description();
        e.manufacturer = info.manufacturer();
        e.serialNumber = info.serialNumber();
        e.stablePath = stablePathOf(e.device);
        entries.push_back(e);
    }
    std::sort(
        entries.begin(), entries.end(),
        [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.device < b.device; });
    return entries;
}

}  // namespace ornak::cli
