#pragma once
// Parses JSON text into a tree for the configuration file's reader, refusing what the plain
// parser would accept silently: a field named twice in one object, and nesting without end.
// Used inside this library only; its users see FileRefusal, not the JSON library.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "document/config_file.h"

namespace ornak {

// Deeper nesting is refused; a configuration file needs four levels.
constexpr std::size_t kMaxJsonDepth = 64;

struct JsonTree {
    nlohmann::json root;
    std::optional<FileRefusal> refusal;  // NotJson, DuplicateField or TooDeep
};

// Never throws for any bytes but when memory runs out.
JsonTree parseJsonTree(std::string_view text);

}  // namespace ornak
