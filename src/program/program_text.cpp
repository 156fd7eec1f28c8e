// The shared --version and --help texts; the version comes from the build.

#include "program/program_text.h"

#include <algorithm>

namespace ornak {

// Builds the texts as strings and prints nothing; except for the bare version, each ends with its
// own newline, so callers can join them directly.
const char* programVersion() {
    return ORNAK_VERSION;
}

std::string versionText(std::string_view program) {
    return std::string(program) + ' ' + programVersion() + '\n';
}

std::string usageLine(std::string_view program, std::string_view synopsis) {
    return "Usage: " + std::string(program) + ' ' + std::string(synopsis) + '\n';
}

namespace {

constexpr std::size_t kDescriptionColumn = 23;

std::string optionLine(const std::string& option, const char* description) {
    std::string line = "  " + option;
    // The column counts from 0. "  -h, --help" is 12 characters and gets 11 spaces; an option line
    // of 23 or more gets one, so it never touches its description.
    line.resize(std::max(kDescriptionColumn, line.size() + 1), ' ');
    return line + description + '\n';
}

}  // namespace

std::string standardOptionLines() {
    return optionLine("-h, --help", "display this help and exit") +
           optionLine("-v, --version", "output version information and exit");
}

std::string tryHelpLine(std::string_view program, std::string_view command) {
    std::string invocation(program);
    // Without a command no space is added, which keeps a single blank before --help.
    if (!command.empty()) {
        invocation += ' ';
        invocation += command;
    }
    return "Try '" + invocation + " --help' for more information.\n";
}

}  // namespace ornak
