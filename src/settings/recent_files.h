#pragma once
// The configuration files the user opened or saved last, newest first, at most eight, kept in
// the per-user settings store so that the "Recent Files" menu outlives the program.

#include <cstddef>
#include <string>
#include <vector>

#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace ornak {

class RecentFiles {
public:
    static constexpr std::size_t kMaxCount = settings::kRecentFileCount;

    // store must outlive the list; the list is read from it at every call.
    explicit RecentFiles(SettingsStore& store) : m_store(store) {}

    // Newest first, no duplicates, no empty entries.
    std::vector<std::string> paths() const;
    // Puts path first (moving it up when it is listed already); the oldest entry drops off.
    // The whole list is stored in one write. False when the store could not be written.
    bool add(const std::string& path);
    bool remove(const std::string& path);

private:
    bool store(const std::vector<std::string>& paths);

    SettingsStore& m_store;
};

}  // namespace ornak
