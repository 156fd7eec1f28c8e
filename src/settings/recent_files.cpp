// The recent-files list over the settings store: eight numbered keys, newest first.

#include "settings/recent_files.h"

#include <algorithm>

namespace ornak {

// Keeps the list in numbered store entries: reads them into a vector, edits that and writes every
// slot back. add and remove both start from paths(), which skips gaps and repeats, so each edit
// also compacts what is stored.
std::vector<std::string> RecentFiles::paths() const {
    std::vector<std::string> paths;
    for (std::size_t i = 1; i <= kMaxCount; ++i) {
        const auto stored = settings::kRecentFiles.stored(m_store, static_cast<long>(i));
        // A settings file edited by hand may hold gaps or the same file twice.
        if (stored && !stored->empty() &&
            std::find(paths.begin(), paths.end(), *stored) == paths.end()) {
            paths.push_back(*stored);
        }
    }
    return paths;
}

bool RecentFiles::add(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::vector<std::string> paths = this->paths();
    // Erasing first keeps the path from appearing twice: adding B to A, B, C gives B, A, C.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    if (paths.size() > kMaxCount) {
        paths.resize(kMaxCount);
    }
    return store(paths);
}

bool RecentFiles::remove(const std::string& path) {
    std::vector<std::string> paths = this->paths();
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    return store(paths);
}

bool RecentFiles::store(const std::vector<std::string>& paths) {
    std::vector<SettingsEntry> entries;
    entries.reserve(kMaxCount);
    for (std::size_t i = 1; i <= kMaxCount; ++i) {
        // Slots past the end of the list get empty text, which paths() skips; otherwise a
        // shortened list would leave old entries behind.
        const std::string& text = i <= paths.size() ? paths[i - 1] : std::string();
        entries.push_back(settings::kRecentFiles.entry(static_cast<long>(i), text));
    }
    return m_store.setValues(entries);
}

}  // namespace ornak
