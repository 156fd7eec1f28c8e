#pragma once
// A settings store in memory, for tests that only need "Ports/n" to name a device.

#include <map>
#include <utility>

#include "settings/settings_store.h"

namespace ornak::test {

class MemoryStore : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& section,
                                     const std::string& key) const override {
        const auto it = m_values.find({section, key});
        return it == m_values.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool setValue(const std::string& section, const std::string& key,
                  const std::string& value) override {
        m_values[{section, key}] = value;
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

}  // namespace ornak::test
