#pragma once
// A settings store held in memory, for tests: nothing reaches the user's real settings. It can
// be told to refuse writes, as a read-only settings file would.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // Counts as one write of the store, as a settings file is written once for them all.
    bool setValues(const std::vector<SettingsEntry>& entries) override {
        ++m_batches;
        return SettingsStore::setValues(entries);
    }

    void refuseWrites(bool refuse) { m_refuseWrites = refuse; }
    // Every attempted write of a value, refused ones included.
    int writes() const { return m_writes; }
    // The writes of several values at once.
    int batches() const { return m_batches; }
    // Every stored value as "section/key=value", in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        for (const auto& [name, value] : m_values) {
            lines.push_back(name.first + "/" + name.second + "=" + value);
        }
        return lines;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    bool m_refuseWrites = false;
    int m_writes = 0;
    int m_batches = 0;
};

}  // namespace ornak::testing
