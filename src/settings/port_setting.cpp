// The stored serial port number and the device each port number names on this computer.

#include "settings/port_setting.h"

#include <limits>

namespace ornak {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string storedCommPort(const SettingsStore& store) {
    return settings::kCommPort.read(store);
}

bool storeCommPort(SettingsStore& store, const std::string& text) {
    return settings::kCommPort.write(store, text);
}

std::optional<std::int16_t> PortNumberFromText(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate with a bound so that a long run of digits cannot overflow: one past the
    // largest magnitude is enough to tell "out of range".
    constexpr long kMaxMagnitude = -static_cast<long>(std::numeric_limits<std::int16_t>::min());
    long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kMaxMagnitude) {
            return std::nullopt;
        }
    }
    const long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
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
    return storeCommPort(store, portText);
}

}  // namespace ornak
