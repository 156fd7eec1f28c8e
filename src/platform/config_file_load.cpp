// A configuration file read within its size limit and parsed.

#include "platform/config_file_load.h"

#include <utility>

#include "document/config_file.h"
#include "platform/file_access.h"

namespace ornak {

LoadedConfigFile loadConfigFile(const QString& path) {
    LoadedConfigFile loaded;
    // A file over the limit comes back as TooLarge, which is reported as CannotRead like every
    // outcome but Read, with the reader's reason passed on.
    const FileRead read = readFileLimited(path, static_cast<std::int64_t>(kMaxFileBytes));
    if (read.outcome != FileRead::Outcome::Read) {
        loaded.failure = LoadedConfigFile::Failure::CannotRead;
        loaded.reason = read.reason;
        return loaded;
    }
    // Runs only on a complete read, so a shortened file is never parsed.
    FileReadResult parsed = readConfigFile(read.bytes);
    if (!parsed.ok()) {
        loaded.failure = LoadedConfigFile::Failure::NotAConfiguration;
        loaded.reason = parsed.refusal.reason;
        return loaded;
    }
    // The only place that sets the document, so ok() holds only after both steps succeeded.
    loaded.document = std::move(parsed.document);
    return loaded;
}

}  // namespace ornak
