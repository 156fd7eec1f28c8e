#pragma once
// The per-user settings store as the editor uses it: text values addressed by section and key
// within the application "ORNAK-01". The platform adapter keeps them in QSettings. Which values
// there are, under which keys, is declared once in settings/settings_keys.h; use those.

#include <optional>
#include <string>
#include <vector>

namespace ornak {

// One value to store: its section, key and text.
struct SettingsEntry {
    std::string section;
    std::string key;
    std::string value;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or nothing when the key is absent.
    virtual std::optional<std::string> value(const std::string& section,
                                             const std::string& key) const = 0;
    // Stores the text; false when the store could not be written.
    virtual bool setValue(const std::string& section, const std::string& key,
                          const std::string& value) = 0;
    // Stores every entry; false when any could not be written. A store that writes a file
    // overrides it to write the file once for all of them.
    virtual bool setValues(const std::vector<SettingsEntry>& entries) {
        bool stored = true;
        for (const SettingsEntry& entry : entries) {
            stored = setValue(entry.section, entry.key, entry.value) && stored;
        }
        return stored;
    }
};

}  // namespace ornak
