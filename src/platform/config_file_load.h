#pragma once
// Loading a configuration file, in one place for every caller: the window's Open, its recent
// files, the comparison with a file, and ornak-cli. A bounded read (nothing but a regular file
// is waited on), then the document reader; a failure says which of the two refused and why.

#include <QString>
#include <optional>
#include <string>

#include "document/document.h"

namespace ornak {

struct LoadedConfigFile {
    enum class Failure { None, CannotRead, NotAConfiguration };

    std::optional<Document> document;  // when the file was read and accepted
    Failure failure = Failure::None;
    std::string reason;  // the system's or the reader's reason when refused

    bool ok() const { return document.has_value(); }
};

LoadedConfigFile loadConfigFile(const QString& path);

}  // namespace ornak
