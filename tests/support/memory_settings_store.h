#pragma once
// A settings store held in memory, for tests: nothing reaches the user's real settings. It can
// be told to refuse writes, as a read-only settings file would.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "settings/settings_store.h"

namespace ornak::testing {

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> value(const std::string& section,
                                     const std::string& key) const override {
        const auto it = m_values.find({section, key});
        if (it == m_values.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    bool setValue(const std::string& section, const std::string& key,
                  const std::string& value) override {
        ++m_writes;
        if (m_refuseWrites) {
            return false;
        }
        m_values[{section, key}] = value;
        return true;
    }

    void refuseWrites(bool refuse) { m_refuseWrites = refuse; }
    // Every attempted write, refused ones included.
    int writes() const { return m_writes; }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    bool m_refuseWrites = false;
    int m_writes = 0;
};

}  // namespace ornak::testing
