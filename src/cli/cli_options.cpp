// Parses ornak-cli's command line: one command word, its arguments, and the options that
// command takes. A mistake names the option or argument and what would be accepted.

#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>

#include "protocol/address.h"
#include "settings/port_setting.h"

namespace ornak::cli {

namespace {

// Which options a command takes, and how many arguments.
struct CommandForm {
    Command command;
    const char* name;
    const char* arguments;  // for the usage line
    int argumentCount;
    bool output;  // -o
    bool verify;
    bool line;     // --port, --device
    bool address;  // --address
};

// clang-format off
constexpr std::array<CommandForm, 7> kCommands = {{
    {Command::Read,          "read",           "",          0, true,  false, true,  false},
    {Command::Write,         "write",          "FILE",      1, false, true,  true,  true},
    {Command::Compare,       "compare",        "FILE",      1, false, false, true,  false},
    {Command::ChangeAddress, "change-address", "NEW",       1, false, false, true,  true},
    {Command::Report,        "report",         "FILE",      1, true,  false, false, true},
    {Command::Fingerprint,   "fingerprint",    "FILE",      1, false, false, false, true},
    {Command::Ports,         "ports",          "",          0, false, false, false, false},
}};
// clang-format on

const char* kDescription =
    "Reads, writes, verifies and compares the configuration of an ORNAK-01 alarm annunciator\n"
    "panel over a serial line, with the same rules and timings as the ORNAK-01 Configurator.\n"
    "\n"
    "Commands:\n"
    "  read [-o FILE]          read the panel into a configuration file (standard output\n"
    "                          when no FILE is given)\n"
    "  write FILE [--verify]   write a configuration file to the panel; with --verify read\n"
    "                          it back and compare it with what was written\n"
    "  compare FILE            read the panel without applying it and list how it differs\n"
    "                          from the file\n"
    "  change-address NEW      give the panel at the current address the bus address NEW\n"
    "  report FILE -o OUT.pdf  the commissioning report of a configuration file\n"
    "  fingerprint FILE        the fingerprint of the configuration a write of FILE sends\n"
    "  ports                   the serial ports of this computer\n"
    "\n"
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
    "     (a full disk); a command that failed otherwise keeps its own status";

const CommandForm* findCommand(const QString& word) {
    for (const CommandForm& form : kCommands) {
        if (word == QLatin1String(form.name)) {
            return &form;
        }
    }
    return nullptr;
}

ParsedCommandLine error(const QString& text) {
    ParsedCommandLine parsed;
    parsed.outcome = ParsedCommandLine::Outcome::Error;
    parsed.text = text + QStringLiteral("\nTry 'ornak-cli --help'.");
    return parsed;
}

QString usageOf(const CommandForm& form) {
    QString usage = QStringLiteral("ornak-cli %1").arg(QLatin1String(form.name));
    if (*form.arguments != '\0') {
        usage += QLatin1Char(' ') + QLatin1String(form.arguments);
    }
    return usage;
}

// A port number as the Setup dialog stores it: a whole number from 1 on.
bool isPortNumberText(const QString& text) {
    const std::optional<std::int16_t> number = PortNumberFromText(text.toStdString());
    return number && *number >= 1;
}

// An address as the window's new-address box takes it: "7", not " 7", "1e2" or "0x10".
bool isBusAddress(const QString& text) {
    return BusAddressFromText(text.toStdString()).has_value();
}

}  // namespace

QString commandName(Command command) {
    for (const CommandForm& form : kCommands) {
        if (form.command == command) {
            return QLatin1String(form.name);
        }
    }
    return {};
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(kDescription));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("read: the configuration file to write; report: the PDF file."),
        QStringLiteral("FILE"));
    const QCommandLineOption verify(QStringLiteral("verify"),
                                    QStringLiteral("write: read the panel back and compare."));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("The port number as the editor's Communication Setup stores it; default: "
                       "the stored \"Comm Port\"."),
        QStringLiteral("N"));
    const QCommandLineOption device(
        QStringLiteral("device"),
        QStringLiteral("The serial device to open (/dev/ttyUSB0, COM3), whatever device the port "
                       "number names."),
        QStringLiteral("PATH"));
    const QCommandLineOption address(
        QStringLiteral("address"),
        QStringLiteral("write, change-address, fingerprint: the panel's current bus address, 0 "
                       "to 255; default: the file's current address, 1 for change-address."),
        QStringLiteral("A"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Print the result as one JSON object."));
    parser.addOptions({output, verify, port, device, address, json});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("read, write, compare, change-address, report, "
                                                "fingerprint or ports."));
    parser.addPositionalArgument(QStringLiteral("argument"),
                                 QStringLiteral("FILE or NEW, as the command needs."),
                                 QStringLiteral("[argument]"));

    if (!parser.parse(arguments)) {
        return error(QStringLiteral("ornak-cli: ") + parser.errorText());
    }
    ParsedCommandLine parsed;
    if (parser.isSet(help)) {
        parsed.outcome = ParsedCommandLine::Outcome::Help;
        parsed.text = parser.helpText();
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.outcome = ParsedCommandLine::Outcome::Version;
        parsed.text = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return parsed;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        return error(QStringLiteral("ornak-cli: no command given."));
    }
    const QString word = positional.takeFirst();
    const CommandForm* form = findCommand(word);
    if (form == nullptr) {
        return error(QStringLiteral("ornak-cli: unknown command \"%1\".").arg(word));
    }
    const QString name = QLatin1String(form->name);
    if (positional.size() != form->argumentCount) {
        return error(QStringLiteral("ornak-cli %1: %2 given; usage: %3")
                         .arg(name,
                              positional.isEmpty()
                                  ? QStringLiteral("no argument")
                                  : QStringLiteral("%1 argument(s)").arg(positional.size()),
                              usageOf(*form)));
    }
    struct Allowed {
        const QCommandLineOption& option;
        bool allowed;
    };
    for (const Allowed& a :
         {Allowed{output, form->output}, Allowed{verify, form->verify}, Allowed{port, form->line},
          Allowed{device, form->line}, Allowed{address, form->address}}) {
        if (!a.allowed && parser.isSet(a.option)) {
            return error(QStringLiteral("ornak-cli %1: the option --%2 does not apply here.")
                             .arg(name, a.option.names().constLast()));
        }
    }

    CliOptions& o = parsed.options;
    o.command = form->command;
    o.output = parser.value(output);
    o.verify = parser.isSet(verify);
    o.port = parser.value(port);
    o.device = parser.value(device);
    o.address = parser.value(address);
    o.json = parser.isSet(json);
    if (form->argumentCount == 1) {
        (o.command == Command::ChangeAddress ? o.newAddress : o.file) = positional.first();
    }

    if (parser.isSet(output) && o.output.isEmpty()) {
        return error(QStringLiteral("ornak-cli %1: -o needs a file name.").arg(name));
    }
    if (o.command == Command::Report && o.output.isEmpty()) {
        return error(
            QStringLiteral("ornak-cli report: the PDF file is missing; usage: "
                           "ornak-cli report FILE -o OUT.pdf"));
    }
    if (parser.isSet(port) && !isPortNumberText(o.port)) {
        return error(QStringLiteral("ornak-cli: --port \"%1\" is not a port number (1 to 32767).")
                         .arg(o.port));
    }
    if (parser.isSet(device) && o.device.trimmed().isEmpty()) {
        return error(QStringLiteral("ornak-cli: --device needs a device path."));
    }
    if (parser.isSet(address) && !isBusAddress(o.address)) {
        return error(QStringLiteral("ornak-cli: --address \"%1\" is not a bus address (0 to 255).")
                         .arg(o.address));
    }
    if (o.command == Command::ChangeAddress && !isBusAddress(o.newAddress)) {
        return error(QStringLiteral("ornak-cli change-address: \"%1\" is not a bus address (0 "
                                    "to 255).")
                         .arg(o.newAddress));
    }
    parsed.outcome = ParsedCommandLine::Outcome::Run;
    return parsed;
}

}  // namespace ornak::cli
