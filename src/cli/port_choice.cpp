// Turns --port and --device into what the link and the serial adapter use, so that ornak-cli
// opens the port exactly as the editor would, or the device the user named.

#include "cli/port_choice.h"

#include <QRegularExpression>

#include "settings/port_setting.h"

namespace ornak::cli {

std::optional<std::string> DeviceOverrideStore::value(const std::string& section,
                                                      const std::string& key) const {
    if (!m_device.empty() && settings::kPortDevices.holds(section)) {
        return m_device;
    }
    return m_store.value(section, key);
}

bool DeviceOverrideStore::setValue(const std::string& /*section*/, const std::string& /*key*/,
                                   const std::string& /*value*/) {
    return false;
}

PortChoice choosePort(const QString& port, const QString& device, const SettingsStore& store) {
    PortChoice choice;
    choice.portText = port.isEmpty() ? storedCommPort(store) : port.toStdString();
    if (device.isEmpty()) {
        return choice;
    }
#ifdef _WIN32
    // Windows opens port n as COMn whatever the settings say: the device is a port number.
    static const QRegularExpression com(QStringLiteral("^(?:\\\\\\\\\\.\\\\)?COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(device.trimmed());
    const std::optional<std::int16_t> number =
        match.hasMatch() ? PortNumberFromText(match.captured(1).toStdString()) : std::nullopt;
    if (!number) {
        choice.error =
            QStringLiteral("ornak-cli: --device \"%1\" is no COM port (COM1, COM12, ...).")
                .arg(device);
        return choice;
    }
    choice.portText = std::to_string(*number);
#else
    choice.device = device.toStdString();
    // Any port number reaches the device; a stored text that is no number must not stop it.
    if (port.isEmpty()) {
        choice.portText = settings::kCommPort.fallback;
    }
#endif
    return choice;
}

}  // namespace ornak::cli
