// OK of the Communication Setup dialog: the port text, and the listed port given to its number.

#include "settings/port_assignment.h"

#include <utility>

namespace ornak {

// Turns the dialog's typed text and list selection into a SetupChoice, then writes that to the
// store. The namings split the work: under Windows a listed port yields text for the port field
// ("COM4" gives "Com4"), while under Posix it yields a device for the number already typed.
std::optional<std::string> portFieldTextFor(const ListedPort& port, PortNaming naming) {
    if (naming != PortNaming::Windows) {
        return std::nullopt;
    }
    const std::optional<std::int16_t> number = windowsPortNumber(port.info.portName);
    if (!number) {
        return std::nullopt;
    }
    return "Com" + std::to_string(*number);
}

SetupChoice makeSetupChoice(std::string portText, const ListedPort* chosen, PortNaming naming) {
    SetupChoice choice;
    choice.portText = std::move(portText);
    if (chosen && naming == PortNaming::Posix && !chosen->stablePath.empty()) {
        choice.device = chosen->stablePath;
    }
    return choice;
}

std::optional<std::int16_t> assignedNumber(const SetupChoice& choice) {
    if (!choice.device) {
        return std::nullopt;
    }
    const std::optional<std::int16_t> number = PortNumberFromText(choice.portText);
    // Text such as "abc" or "0" gives nothing, so a chosen device is then not mapped.
    if (!number || *number < 1) {
        return std::nullopt;
    }
    return number;
}

bool applySetupChoice(SettingsStore& store, const SetupChoice& choice, bool portIsOpen,
                      const std::function<void(std::int16_t)>& setPortNumber) {
    bool mapped = true;
    if (const std::optional<std::int16_t> number = assignedNumber(choice)) {
        mapped = settings::kPortDevices.write(store, *number, *choice.device);
    }
    // Runs even when the mapping write failed, so the port text is still handled. The mapping goes
    // first so that its write comes before setPortNumber is called.
    const bool stored = applyCommPortChoice(store, choice.portText, portIsOpen, setPortNumber);
    return mapped && stored;
}

}  // namespace ornak
