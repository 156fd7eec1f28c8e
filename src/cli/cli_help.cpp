// The help texts of ornak-cli, in the layout of GNU tools: the usage line, what the program or
// command does, its commands and options in two columns, then the exit status.

#include "cli/cli_help.h"

#include <QStringList>

#include "program/program_text.h"

namespace ornak::cli {

namespace {

// Where the descriptions start in the list of commands, and in that of options (as in the
// closing lines of every program's help).
constexpr int kCommandColumn = 26;
// An entry keeps its description on the same line while its left part has at most 21 characters,
// two fewer than the column.
constexpr int kOptionColumn = 23;

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// One entry of a two-column list; description lines after the first are indented to its column.
QString listEntry(int column, const QString& left, const char* description) {
    // Pads to one short of the column and adds a space. For column 23 a left part of 19 characters
    // gets 3 spaces of padding and then the last one, so the description starts after 23
    // characters.
    QString entry = left.leftJustified(column - 1) + QLatin1Char(' ');
    // A left part that would leave fewer than two spaces before the description stands on a line
    // of its own, and the description starts on the next. For column 23 this begins at 22
    // characters.
    if (left.size() >= column - 1) {
        entry = left + QLatin1Char('\n') + QString(column, QLatin1Char(' '));
    }
    const QString indent(column, QLatin1Char(' '));
    // Line breaks inside the description are followed by the indent; the closing one is added
    // afterwards and so gets none.
    return entry +
           QString::fromUtf8(description).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) +
           QLatin1Char('\n');
}

// Both beginnings are six characters wide, so the long names line up whether or not there is a
// short one. Short name o, long name output and value name FILE give "  -o, --output FILE", 19
// characters.
QString optionLeft(const OptionSpec& option) {
    QString left = option.shortName != '\0'
                       ? QStringLiteral("  -%1, ").arg(QLatin1Char(option.shortName))
                       : QStringLiteral("      ");
    left += QStringLiteral("--") + QLatin1String(option.longName);
    if (option.valueName != nullptr) {
        left += QLatin1Char(' ') + QLatin1String(option.valueName);
    }
    return left;
}

const char* kAbout =
    "Reads, writes, verifies and compares the configuration of an ORNAK-01 alarm annunciator\n"
    "panel over a serial line, with the same rules and timings as the ORNAK-01 Configurator.\n";

// Must be kept in step with the statuses the commands set, such as 5 for a comparison that found
// differences.
const char* kMessagesAndStatus =
    "Messages go to standard error in the editor's words (\"DOWNLOAD FAIL.\", \"Invalid Port\n"
    "Number.: <reason>\"); results go to standard output, as one JSON object with --json.\n"
    "\n"
    "Exit status:\n"
    "  0  done (compare: no differences)\n"
    "  1  the configuration was refused: it cannot be written as it is\n"
    "  2  usage: a bad option or argument, a file that cannot be read or is no\n"
    "     configuration, an output file that cannot be saved, a command not in this build\n"
    "  3  the panel did not answer, or the verification failed\n"
    "  4  the port failed: it could not be opened or written\n"
    "  5  compare: the panel differs from the file\n"
    "  6  the output could not be written: standard output or standard error failed\n"
    "     (a full disk); a command that failed otherwise keeps its own status\n";

QString commandLeft(const CommandSpec& command) {
    QString left = QStringLiteral("  ") + QLatin1String(command.name);
    // An empty form means the command takes nothing after its name. It is dereferenced at once, so
    // the table must hold an empty string and not a null pointer.
    if (*command.form != '\0') {
        left += QLatin1Char(' ') + QLatin1String(command.form);
    }
    return left;
}

}  // namespace

QString usageOf(const CommandSpec& command) {
    // commandLeft starts with the two spaces of the list; dropping one leaves the single space
    // needed after the program name.
    return QLatin1String(kProgram) + commandLeft(command).mid(1);
}

QString programHelp() {
    QString help = fromStd(usageLine(kProgram, "COMMAND [ARGUMENT] [OPTION]...")) +
                   QLatin1String(kAbout) + QStringLiteral("\nCommands:\n");
    for (const CommandSpec& command : commandTable()) {
        help += listEntry(kCommandColumn, commandLeft(command), command.summary);
    }
    // Added by hand, because the parser handles this word itself before it looks a command up.
    help += listEntry(kCommandColumn, QStringLiteral("  help [COMMAND]"),
                      "this help, or the help of COMMAND");
    help += QStringLiteral("\nOptions:\n");
    for (const OptionSpec& option : optionTable()) {
        help += listEntry(kOptionColumn, optionLeft(option), option.description);
    }
    // These lines come ready-made, with their descriptions at their own column, which is why
    // kOptionColumn has to match it.
    help += fromStd(standardOptionLines());
    return help + QLatin1Char('\n') + QLatin1String(kMessagesAndStatus);
}

QString commandHelp(const CommandSpec& command) {
    // Built without commandLeft, since the usage line needs no indent.
    QString synopsis = QLatin1String(command.name);
    if (*command.form != '\0') {
        synopsis += QLatin1Char(' ') + QLatin1String(command.form);
    }
    QString help =
        fromStd(usageLine(kProgram, (synopsis + QStringLiteral(" [OPTION]...")).toStdString())) +
        QString::fromUtf8(command.details) + QStringLiteral("\n\nOptions:\n");
    for (const OptionSpec& option : optionTable()) {
        // The same test by which the parser refuses an option, so the help lists what the command
        // accepts.
        if (!takesOption(command, option.option)) {
            continue;
        }
        // Output can mean something different for one command, which then brings its own
        // description; without one the general text of the option table is used.
        const bool own = option.option == Option::Output && command.outputDescription != nullptr;
        help += listEntry(kOptionColumn, optionLeft(option),
                          own ? command.outputDescription : option.description);
    }
    help += fromStd(standardOptionLines());
    return help + QStringLiteral("\nThe exit status is listed by 'ornak-cli --help'.\n");
}

}  // namespace ornak::cli
