#pragma once
// The per-user settings store as the editor uses it: text values addressed by section and key
// within the application "ORNAK-01". The platform adapter keeps them in QSettings.

#include <optional>
#include <string>

namespace ornak {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nothing when the key is absent.
    virtual std::optional<std::string> value(const std::string& section,
                                             const std::string& key) const = 0;
    // Stores the text; false when the store could not be written.
    virtual bool setValue(const std::string& section, const std::string& key,
                          const std::string& value) = 0;
};

}  // namespace ornak
