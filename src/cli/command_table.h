#pragma once
// ornak-cli's commands and options in one table: each command's form, arguments, options and
// description, and each option's names, value and description. The parser, the help texts and
// the bash completion are all made from it, so that they never disagree.

#include <array>
#include <cstdint>

namespace ornak::cli {

enum class Command { Read, Write, Compare, ChangeAddress, Report, Fingerprint, Ports };

enum class Option : std::uint8_t { Output, Verify, Port, Device, Address, Json };

// What a value or an argument names, for the completion.
enum class ValueKind { None, ConfigFile, PdfFile, Device, Number, Address, Command };

struct OptionSpec {
    Option option;
    char shortName;         // '\0' for none
    const char* longName;   // "output"
    const char* valueName;  // "FILE"; nullptr for a flag
    ValueKind value;
    const char* description;  // for the list of every option
};

struct CommandSpec {
    Command command;
    const char* name;      // "read"
    const char* form;      // "[-o FILE]": what follows the name in a usage line
    const char* argument;  // "FILE"; nullptr when the command takes none
    ValueKind argumentKind;
    std::uint32_t options;  // a bit per Option the command takes, besides --json
    ValueKind output;       // what -o names for this command
    const char* outputDescription;
    const char* summary;  // the line in the list of commands
    const char* details;  // the command's own help, lines of at most 78 characters
};

constexpr std::uint32_t bit(Option option) {
    return 1U << static_cast<unsigned>(option);
}

// Every command takes this one.
constexpr Option kCommonOption = Option::Json;

const std::array<OptionSpec, 6>& optionTable();
const std::array<CommandSpec, 7>& commandTable();

// The word "help": "ornak-cli help [COMMAND]".
inline constexpr const char* kHelpCommand = "help";

const OptionSpec& optionSpec(Option option);
const CommandSpec& commandSpec(Command command);
// nullptr for a word that is no command.
const CommandSpec* findCommand(const char* word);

bool takesOption(const CommandSpec& command, Option option);

}  // namespace ornak::cli
