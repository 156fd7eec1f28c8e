#pragma once
// ornak-cli's help: the whole program's ("ornak-cli --help", "ornak-cli help") and each
// command's ("ornak-cli help read", "ornak-cli read --help"), made from the table of commands.

#include <QString>

#include "cli/command_table.h"

namespace ornak::cli {

inline constexpr const char* kProgram = "ornak-cli";

QString programHelp();
QString commandHelp(const CommandSpec& command);

// "ornak-cli read [-o FILE]".
QString usageOf(const CommandSpec& command);

}  // namespace ornak::cli
