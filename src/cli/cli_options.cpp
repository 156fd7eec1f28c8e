// Parses ornak-cli's command line by the table of commands: one command word, its arguments,
// and the options that command takes. A mistake names the option or argument and what would be
// accepted, in the manner of GNU tools ("ornak-cli: unknown option --foo").

#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <cstring>
#include <map>

#include "cli/cli_help.h"
#include "program/program_text.h"
#include "protocol/address.h"
#include "settings/port_setting.h"

namespace ornak::cli {

namespace {

using Outcome = ParsedCommandLine::Outcome;

// The parser with every option of the table, and --help and --version.
struct OptionParser {
    QCommandLineParser parser;
    // Keeps the option objects by their enum value, so the rest of the code can ask for them
    // without repeating their names.
    std::map<Option, QCommandLineOption> options;
    // Kept as fields because parseCommandLine asks the parser about them directly; they are not in
    // the option table.
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};

    OptionParser() {
        // A single dash before a longer word is read as a long option, so -output means --output
        // and -oFILE is not -o with a value. commandLineMakesReport reads single dashes the same
        // way.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const OptionSpec& spec : optionTable()) {
            QStringList names;
            if (spec.shortName != '\0') {
                names << QString(QLatin1Char(spec.shortName));
            }
            names << QLatin1String(spec.longName);
            QCommandLineOption option(names);
            // The value name is what makes the parser expect a value; an option without one is a
            // plain switch.
            if (spec.valueName != nullptr) {
                option.setValueName(QLatin1String(spec.valueName));
            }
            parser.addOption(option);
            options.emplace(spec.option, option);
        }
        parser.addOption(help);
        parser.addOption(version);
    }

    // The lookup throws for an option that is not in the table, so each Option asked for here
    // needs an entry there.
    bool isSet(Option option) const { return parser.isSet(options.at(option)); }
    // Gives the last value when an option is repeated, so --port 3 --port 5 means 5, and an empty
    // string when it was not given.
    QString value(Option option) const { return parser.value(options.at(option)); }
};

ParsedCommandLine result(Outcome outcome, const QString& text) {
    ParsedCommandLine parsed;
    parsed.outcome = outcome;
    parsed.text = text;
    return parsed;
}

// "ornak-cli: <what>" or "ornak-cli read: <what>", then where the help is.
ParsedCommandLine error(const QString& what, const CommandSpec* command = nullptr) {
    // An empty name makes the closing line point to the general help instead of a command's.
    const std::string name = command != nullptr ? command->name : "";
    QString text = QLatin1String(kProgram);
    if (command != nullptr) {
        text += QLatin1Char(' ') + QLatin1String(command->name);
    }
    // The help line is trimmed, so the finished text does not end in a newline.
    text += QStringLiteral(": ") + what + QLatin1Char('\n') +
            QString::fromStdString(tryHelpLine(kProgram, name)).trimmed();
    return result(Outcome::Error, text);
}

// The parser reports unknown names without their dashes. One letter gets one dash and a longer
// name two, so a mistyped -foo is named as --foo.
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The parser's own complaint in the style of the other messages: "missing value after
// '--port'".
ParsedCommandLine parseError(const OptionParser& p) {
    // Unknown options are reported first, and only the first of them, in this program's own words;
    // other complaints use the parser's text.
    const QStringList unknown = p.parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return error(QStringLiteral("unknown option ") + dashed(unknown.first()));
    }
    QString text = p.parser.errorText();
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // The first character may be changed only when there is one.
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return error(text);
}

// "help", "help COMMAND", "COMMAND --help" and "--help".
ParsedCommandLine helpFor(const QStringList& words) {
    if (words.isEmpty()) {
        return result(Outcome::Help, programHelp());
    }
    // Only the first word counts here. parseCommandLine has refused surplus words after "help" and
    // passes at most one word for --help.
    const CommandSpec* command = findCommand(words.first().toUtf8().constData());
    if (command == nullptr) {
        return error(QStringLiteral("unknown command '%1'").arg(words.first()));
    }
    return result(Outcome::Help, commandHelp(*command));
}

ParsedCommandLine checkArguments(const CommandSpec& command, const QStringList& arguments) {
    // A command takes one argument or none. When too few are given, wanted is therefore 1 and
    // command.argument is not null, which the message below relies on.
    const int wanted = command.argument != nullptr ? 1 : 0;
    if (arguments.size() < wanted) {
        return error(QStringLiteral("missing %1; usage: %2")
                         .arg(QLatin1String(command.argument), usageOf(command)),
                     &command);
    }
    if (arguments.size() > wanted) {
        // The index wanted is that of the first surplus word: with one argument wanted, "a b"
        // names b.
        return error(QStringLiteral("unexpected argument '%1'; usage: %2")
                         .arg(arguments.at(wanted), usageOf(command)),
                     &command);
    }
    // Stands for "no complaint" here; the options are still at their defaults and are filled in by
    // checkValues.
    return result(Outcome::Run, {});
}

ParsedCommandLine checkOptions(const CommandSpec& command, const OptionParser& p) {
    for (const OptionSpec& option : optionTable()) {
        // The parser knows the options of all commands, so an option that exists but belongs to
        // another command passes the parse and must be caught here.
        if (p.isSet(option.option) && !takesOption(command, option.option)) {
            return error(QStringLiteral("option --%1 does not apply to %2")
                             .arg(QLatin1String(option.longName), QLatin1String(command.name)),
                         &command);
        }
    }
    return result(Outcome::Run, {});
}

CliOptions optionsOf(const CommandSpec& command, const OptionParser& p, const QStringList& args) {
    CliOptions o;
    o.command = command.command;
    // Options not given leave empty strings, which is what the commands test to choose their
    // defaults.
    o.output = p.value(Option::Output);
    o.verify = p.isSet(Option::Verify);
    o.port = p.value(Option::Port);
    o.device = p.value(Option::Device);
    o.address = p.value(Option::Address);
    o.json = p.isSet(Option::Json);
    // The one argument is the new address for ChangeAddress and a file for the others. A second
    // one has already been refused by checkArguments.
    if (!args.isEmpty()) {
        (o.command == Command::ChangeAddress ? o.newAddress : o.file) = args.first();
    }
    return o;
}

// A port number as the Setup dialog stores it: a whole number from 1 on.
bool isPortNumberText(const QString& text) {
    const std::optional<std::int16_t> number = PortNumberFromText(text.toStdString());
    // The upper limit of 32767 comes from the 16-bit type; zero and negative numbers are refused
    // here.
    return number && *number >= 1;
}

// An address as the window's new-address box takes it: "7", not " 7", "1e2" or "0x10".
bool isBusAddress(const QString& text) {
    return BusAddressFromText(text.toStdString()).has_value();
}

// The values given, each judged as the command will use it.
ParsedCommandLine checkValues(const CommandSpec& command, const OptionParser& p,
                              const CliOptions& o) {
    // An option given with an empty value, as in --output=, would otherwise look to the command
    // like one not given, and a read would go to standard output.
    if (p.isSet(Option::Output) && o.output.isEmpty()) {
        return error(QStringLiteral("option --output needs a file name"), &command);
    }
    // A report has no form for standard output, so it must have a file. This also guarantees
    // runReport a path that is not empty.
    if (o.command == Command::Report && o.output.isEmpty()) {
        return error(QStringLiteral("missing -o OUT.pdf; usage: %1").arg(usageOf(command)),
                     &command);
    }
    if (p.isSet(Option::Port) && !isPortNumberText(o.port)) {
        return error(QStringLiteral("--port '%1' is not a port number (1 to 32767)").arg(o.port));
    }
    // Blanks are trimmed for this test only; the path is passed on as it was typed.
    if (p.isSet(Option::Device) && o.device.trimmed().isEmpty()) {
        return error(QStringLiteral("--device needs a device path"));
    }
    // Here the address is checked for good: takeAddress puts it into the document without looking
    // again.
    if (p.isSet(Option::Address) && !isBusAddress(o.address)) {
        return error(
            QStringLiteral("--address '%1' is not a bus address (0 to 255)").arg(o.address));
    }
    if (o.command == Command::ChangeAddress && !isBusAddress(o.newAddress)) {
        return error(QStringLiteral("'%1' is not a bus address (0 to 255)").arg(o.newAddress),
                     &command);
    }
    // The one result that carries options, made only after the checks have passed.
    ParsedCommandLine parsed = result(Outcome::Run, {});
    parsed.options = o;
    return parsed;
}

}  // namespace

QString commandName(Command command) {
    return QLatin1String(commandSpec(command).name);
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    OptionParser p;
    // Uses parse(), which reports back, rather than process(), which would print and exit by
    // itself. The first element must be the program name, as the parser skips it. A line that does
    // not parse is an error even if it also asks for help.
    if (!p.parser.parse(arguments)) {
        return parseError(p);
    }
    QStringList words = p.parser.positionalArguments();
    const bool helpWord = !words.isEmpty() && words.first() == QLatin1String(kHelpCommand);
    if (helpWord && words.size() > 2) {
        return error(QStringLiteral("unexpected argument '%1'; usage: ornak-cli help [COMMAND]")
                         .arg(words.at(2)));
    }
    // For "help read" the command is the second word, for "read --help" the first, and for a bare
    // --help there is none, which gives the program's help. Help is tested before the version, so
    // it wins when both are asked for.
    if (helpWord || p.parser.isSet(p.help)) {
        return helpFor(helpWord ? words.mid(1) : words.mid(0, 1));
    }
    if (p.parser.isSet(p.version)) {
        return result(Outcome::Version, QString::fromStdString(versionText(kProgram)));
    }
    if (words.isEmpty()) {
        return error(QStringLiteral("no command given"));
    }
    // Taking the command word off leaves only its arguments in words, so the message below fetches
    // the word from the parser again.
    const CommandSpec* command = findCommand(words.takeFirst().toUtf8().constData());
    if (command == nullptr) {
        return error(
            QStringLiteral("unknown command '%1'").arg(p.parser.positionalArguments().first()));
    }
    // Both checks are made before the loop starts, and the first complaint in this order is
    // returned: a missing argument is named before an option that does not apply.
    for (const ParsedCommandLine& check :
         {checkArguments(*command, words), checkOptions(*command, p)}) {
        if (check.outcome == Outcome::Error) {
            return check;
        }
    }
    return checkValues(*command, p, optionsOf(*command, p, words));
}

// Finds the command word in the raw arguments without the Qt parser, and is true when that word is
// the report command. Options before it are stepped over by the same table the parser uses.
bool commandLineMakesReport(int argc, const char* const* argv) {
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (!optionsEnd && std::strcmp(word, "--") == 0) {
            optionsEnd = true;
            continue;
        }
        // The first word that is not an option decides. A lone dash counts as such a word, and
        // after "--" so does anything else.
        if (optionsEnd || word[0] != '-' || word[1] == '\0') {
            return std::strcmp(word, commandSpec(Command::Report).name) == 0;
        }
        // A request for help or the version before the command word means that no report is made.
        // One that follows it is not seen, as the command word has already settled the answer.
        for (const char* asked : {"help", "version", "h", "v"}) {
            if (std::strcmp(word + (word[1] == '-' ? 2 : 1), asked) == 0) {
                return false;
            }
        }
        // An option's value in the next word ("-o FILE"), unless given as "--output=FILE".
        const char* name = word + (word[1] == '-' ? 2 : 1);
        // In "-o report read" the word report is the value of -o and is skipped, so read is taken
        // as the command. "--output=FILE" equals no name in the table, and nothing is skipped
        // after it.
        for (const OptionSpec& spec : optionTable()) {
            const bool named = std::strcmp(name, spec.longName) == 0 ||
                               (name[0] == spec.shortName && name[1] == '\0');
            if (named && spec.valueName != nullptr) {
                // If the value is missing, this steps past the end and the loop simply stops.
                ++i;
            }
        }
    }
    // Reached when the line holds no command word at all.
    return false;
}

}  // namespace ornak::cli
