#pragma once
// What OK of the Communication Setup dialog hands its owner, and how the owner stores it: the
// port text as typed and, when a port was chosen in the list, the device that number is to name.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings/port_list.h"
#include "settings/settings_store.h"

namespace ornak {

struct SetupChoice {
    // The text of the port field after "Com", exactly as typed.
    std::string portText;
    // The listed port chosen, to become the device of the number portText names ("Ports/n");
    // nothing when no port was chosen in the list.
    std::optional<std::string> device;
};

// The port field's text after choosing `port` in the list, where choosing it picks the number:
// on Windows "Comk" for COMk. Elsewhere choosing picks a device, not a number: nothing.
std::optional<std::string> portFieldTextFor(const ListedPort& port, PortNaming naming);

// What OK hands back for the typed port text and the port chosen in the list (null for none):
// on Posix the chosen port's stable name becomes the number's device; on Windows the choice has
// already set the number in the port field.
SetupChoice makeSetupChoice(std::string portText, const ListedPort* chosen, PortNaming naming);

// The port number whose device OK maps, when it maps one: the number portText names, if the
// choice carries a device and the number is 1 or more.
std::optional<std::int16_t> assignedNumber(const SetupChoice& choice);

// OK, carried out by the owner of the store and the port: a chosen device is stored first as
// "Ports/n" for the number n the port text names (a text naming no port number stores none),
// then the port text is applied as applyCommPortChoice does. Returns false when the store
// refused a write.
bool applySetupChoice(SettingsStore& store, const SetupChoice& choice, bool portIsOpen,
                      const std::function<void(std::int16_t)>& setPortNumber);

}  // namespace ornak
