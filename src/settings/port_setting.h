#pragma once
// Communication settings: the stored number of the serial port the panel is attached to
// ("Setting" / "Comm Port", default "1"), and which device a port number names here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/port_number.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace ornak {

// The stored "Comm Port" text as it stands, "1" when absent.
std::string storedCommPort(const SettingsStore& store);
bool storeCommPort(SettingsStore& store, const std::string& text);

// How a system names its serial ports: Windows by "COMn"; elsewhere by device paths.
enum class PortNaming { Posix, Windows };

constexpr PortNaming hostPortNaming() {
#ifdef _WIN32
    return PortNaming::Windows;
#else
    return PortNaming::Posix;
#endif
}

// The device port number names on this computer: "COMn" on Windows; elsewhere the text of
// "Ports/n" when stored (for example /dev/ttyUSB0), otherwise /dev/ttyS(n-1). Nothing for a
// number below 1.
std::optional<std::string> PortDeviceName(std::int16_t number, const SettingsStore& store);
// The same for a system that names its ports as `naming` says.
std::optional<std::string> PortDeviceName(std::int16_t number, const SettingsStore& store,
                                          PortNaming naming);

// What OK of the Communication Setup dialog does, carried out by the owner of the store and the
// port: while the port is closed, the number the port text names becomes its port number (a
// text that names no number leaves it as it is); then the text itself, as typed, becomes the
// stored "Comm Port" (a text that is no number is kept too: the link reports it when it next
// opens the port). An open port is left alone; the new number takes effect at the next start.
// Returns false when the store could not be written.
bool applyCommPortChoice(SettingsStore& store, const std::string& portText, bool portIsOpen,
                         const std::function<void(std::int16_t)>& setPortNumber);

}  // namespace ornak
