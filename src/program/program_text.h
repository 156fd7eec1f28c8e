#pragma once
// The texts the three programs (ornak-configurator, ornak-cli, ornak-panel-sim) share, so that
// they answer --version and --help alike, in the manner of GNU tools: "ornak-cli 2.0" for the
// version, "Usage: ornak-cli ..." as the first line of the help, messages that start with the
// program's name and end with how to get help.

#include <string>
#include <string_view>

namespace ornak {

// The project's version, "2.0".
const char* programVersion();

// What --version prints: "ornak-cli 2.0\n".
std::string versionText(std::string_view program);

// The help's first line: "Usage: ornak-cli COMMAND [OPTION]...\n".
std::string usageLine(std::string_view program, std::string_view synopsis);

// The lines that close every help's option list: -h, --help and -v, --version, their
// descriptions in column 23.
std::string standardOptionLines();

// "Try 'ornak-cli --help' for more information.\n"; with a command, that command's help.
std::string tryHelpLine(std::string_view program, std::string_view command = {});

}  // namespace ornak
