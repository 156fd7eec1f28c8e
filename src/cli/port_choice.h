#pragma once
// Which port ornak-cli opens: the port number text the link opens (--port, or the stored
// "Comm Port" as the editor does), and a settings view in which every port number names the
// --device given. On Windows a port is a COM number, so --device COMn chooses port n.

#include <QString>
#include <optional>
#include <string>

#include "settings/settings_store.h"

namespace ornak::cli {

// The user's settings seen through --device: "Ports/<n>" names the device for every n. Only
// read: ornak-cli never changes the user's settings.
class DeviceOverrideStore : public SettingsStore {
public:
    DeviceOverrideStore(const SettingsStore& store, std::string device)
        : m_store(store), m_device(std::move(device)) {}

    std::optional<std::string> value(const std::string& section,
                                     const std::string& key) const override;
    bool setValue(const std::string& section, const std::string& key,
                  const std::string& value) override;

private:
    const SettingsStore& m_store;
    std::string m_device;  // empty: no override
};

struct PortChoice {
    std::string portText;  // what the link opens
    std::string device;    // for DeviceOverrideStore; empty for none
    QString error;         // when the options name no port that can be opened here
};

// port and device as given on the command line (empty when not given).
PortChoice choosePort(const QString& port, const QString& device, const SettingsStore& store);

}  // namespace ornak::cli
