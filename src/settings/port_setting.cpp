// The stored serial port number and the device each port number names on this computer.

#include "settings/port_setting.h"

#include <limits>

namespace ornak {

// Reads and writes the port text and resolves a port number to a device name. The text is stored
// as given; applyCommPortChoice parses it only to pass a number on while the port is closed.
std::string storedCommPort(const SettingsStore& store) {
    return settings::kCommPort.read(store);
}

bool storeCommPort(SettingsStore& store, const std::string& text) {
    return settings::kCommPort.write(store, text);
}

std::optional<std::string> PortDeviceName(std::int16_t number, const SettingsStore& store) {
    return PortDeviceName(number, store, hostPortNaming());
}

std::optional<std::string> PortDeviceName(std::int16_t number, const SettingsStore& store,
                                          PortNaming naming) {
    if (number < 1) {
        return std::nullopt;
    }
    if (naming == PortNaming::Windows) {
        return "COM" + std::to_string(number);
    }
    const std::optional<std::string> mapped = settings::kPortDevices.stored(store, number);
    // An empty mapping counts as none, so number 3 then falls through to /dev/ttyS2.
    if (mapped && !mapped->empty()) {
        return *mapped;
    }
    return "/dev/ttyS" + std::to_string(number - 1);
}

bool applyCommPortChoice(SettingsStore& store, const std::string& portText, bool portIsOpen,
                         const std::function<void(std::int16_t)>& setPortNumber) {
    if (!portIsOpen && setPortNumber) {
        if (const std::optional<std::int16_t> number = PortNumberFromText(portText)) {
            setPortNumber(*number);
        }
    }
    // The text is stored also when the port is open or the text names no number, and this write
    // alone decides the result.
    return storeCommPort(store, portText);
}

}  // namespace ornak
