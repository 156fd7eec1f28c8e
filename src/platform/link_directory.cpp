// The links of a folder and where each points, read with std::filesystem.

#include "platform/link_directory.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace ornak {

LinkDirectory::LinkDirectory(std::string folder) : m_folder(std::move(folder)) {}

std::vector<DeviceLink> LinkDirectory::links() const {
    namespace fs = std::filesystem;
    std::vector<DeviceLink> links;
    std::error_code error;
    // Stepped with an error code: a folder that changes while it is read (an adapter pulled)
    // ends the listing instead of throwing.
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        if (!entry.is_symlink(entryError)) {
            continue;
        }
        const fs::path target = fs::canonical(entry.path(), entryError);
        if (entryError) {
            continue;
        }
        links.push_back({entry.path().generic_string(), target.generic_string()});
    }
    return links;
}

}  // namespace ornak
