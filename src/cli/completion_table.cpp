// Writes ornak-cli's bash completion: its template with the lists of the table of commands in
// place of the line "@ORNAK_CLI_TABLE@". Run at build time; usage: TEMPLATE OUTPUT.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/command_table.h"

namespace {

using namespace ornak::cli;

// These words are what the generated shell functions print, so a change here must be matched by
// whatever reads them in the template. The empty word is for ValueKind::None, which no row with an
// argument or an option value uses.
const char* kindWord(ValueKind kind) {
    switch (kind) {
        case ValueKind::ConfigFile:
            return "config";
        case ValueKind::PdfFile:
            return "pdf";
        case ValueKind::Device:
            return "device";
        case ValueKind::Number:
            return "number";
        case ValueKind::Address:
            return "address";
        case ValueKind::Command:
            return "command";
        case ValueKind::None:
            break;
    }
    return "";
}

// The separator fits the names to their place: a space makes a word list, "-o --output", and a bar
// makes a pattern of a shell case, "-o|--output". An option without a short name gives the long
// one alone, with no separator.
std::string names(const OptionSpec& option, const char* separator) {
    std::string text;
    if (option.shortName != '\0') {
        text += std::string("-") + option.shortName + separator;
    }
    return text + "--" + option.longName;
}

// A null command stands for no command typed yet and lists every option. For ports the result is
// "--json -h --help -v --version"; the help and version options are added by hand because the
// table has no rows for them.
std::string optionsOf(const CommandSpec* command) {
    std::string words;
    for (const OptionSpec& option : optionTable()) {
        if (command == nullptr || takesOption(*command, option.option)) {
            words += names(option, " ") + ' ';
        }
    }
    return words + "-h --help -v --version";
}

void writeCommands(std::ostream& out) {
    out << "_ornak_cli_commands=\"";
    for (const CommandSpec& command : commandTable()) {
        out << command.name << ' ';
    }
    out << kHelpCommand << "\"\n\n";
    out << "# The options COMMAND takes; every option before a command.\n"
           "_ornak_cli_options_of() {\n    case $1 in\n";
    for (const CommandSpec& command : commandTable()) {
        out << "        " << command.name << ") echo \"" << optionsOf(&command) << "\" ;;\n";
    }
    // The catch-all comes last because a shell case takes the first pattern that matches. It also
    // serves "help", which has no branch of its own.
    out << "        *) echo \"" << optionsOf(nullptr) << "\" ;;\n    esac\n}\n\n";
    out << "# What the argument of COMMAND names; nothing when it takes none.\n"
           "_ornak_cli_argument_kind() {\n    case $1 in\n";
    for (const CommandSpec& command : commandTable()) {
        // A command without an argument, such as ports, gets no branch, so the shell function
        // prints nothing for it.
        if (command.argument != nullptr) {
            out << "        " << command.name << ") echo " << kindWord(command.argumentKind)
                << " ;;\n";
        }
    }
    out << "        " << kHelpCommand << ") echo command ;;\n    esac\n}\n\n";
}

void writeValues(std::ostream& out) {
    out << "# What the value of OPTION names for COMMAND; status 1 for an option without value.\n"
           "_ornak_cli_value_kind() {\n    case $1 in\n";
    for (const OptionSpec& option : optionTable()) {
        if (option.valueName == nullptr) {
            continue;
        }
        out << "        " << names(option, "|") << ")";
        // Output is the one option whose value depends on the command, so it gets an inner case on
        // $2: config for read, pdf for report. Other options need just one word.
        if (option.option != Option::Output) {
            out << " echo " << kindWord(option.value) << " ;;\n";
            continue;
        }
        out << "\n            case $2 in\n";
        for (const CommandSpec& command : commandTable()) {
            if (takesOption(command, Option::Output)) {
                out << "                " << command.name << ") echo " << kindWord(command.output)
                    << " ;;\n";
            }
        }
        // Reached when -o is typed before any command; the option's own kind, config, is then
        // used.
        out << "                *) echo " << kindWord(option.value) << " ;;\n"
            << "            esac ;;\n";
    }
    out << "        *) return 1 ;;\n    esac\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ornak_cli_completion TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "ornak_cli_completion: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream script;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        // The line must equal the marker exactly; with a trailing space it would be copied as
        // ordinary text.
        if (line == "@ORNAK_CLI_TABLE@") {
            writeCommands(script);
            writeValues(script);
            placed = true;
        } else {
            // getline removes the newline, so it is put back; a last line without one gains it.
            script << line << '\n';
        }
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << script.str();
    // Closing flushes the file, so that a write error that appears only then is seen in the test
    // of the stream below.
    out.close();
    // A missing marker is a failure too, because the script would lack its functions. It is named
    // first, with the template's path, even if writing also failed. The nonzero status lets the
    // build stop.
    if (!placed || !out) {
        std::cerr << "ornak_cli_completion: " << (placed ? "cannot write " : "no table line in ")
                  << (placed ? argv[2] : argv[1]) << '\n';
        return 1;
    }
    return 0;
}
