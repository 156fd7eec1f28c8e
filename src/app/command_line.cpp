// Parses the editor's command line with QCommandLineParser; the texts are the shared ones of the
// project's programs (program_text.h).

#include "app/command_line.h"

#include <QCommandLineParser>

#include "program/program_text.h"

namespace ornak {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString helpText() {
    return text(usageLine(kEditorProgram, "[OPTION]... [FILE]")) +
           QStringLiteral(
               "The ORNAK-01 Configurator: edit an ORNAK-01 alarm annunciator panel's\n"
               "configuration, write it to the panel and read it back. FILE is a configuration\n"
               "file (.ornak) to open at the start.\n"
               "\n"
               "Options:\n") +
           text(standardOptionLines());
}

// The hint is trimmed because main adds the closing newline itself when it prints an error; file
// stays empty.
EditorCommandLine failure(const QString& what) {
    EditorCommandLine line;
    line.outcome = EditorCommandLine::Outcome::Error;
    line.text = QLatin1String(kEditorProgram) + QStringLiteral(": ") + what + QLatin1Char('\n') +
                text(tryHelpLine(kEditorProgram)).trimmed();
    return line;
}

}  // namespace

EditorCommandLine parseEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // parse() reports failure by its return value, where process() would print and exit, so the
    // caller keeps control of the output and the exit status.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Qt gives the names without dashes, so they are put back by length: x becomes "-x",
            // colour becomes "--colour".
            const QString dashes =
                unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            return failure(QStringLiteral("unknown option ") + dashes + unknown.first());
        }
        // Reached when the names are known but their use is wrong, as in "--help=1", since neither
        // option takes a value.
        return failure(parser.errorText());
    }
    EditorCommandLine line;
    // Help is tested first, so it wins when both options are given.
    if (parser.isSet(help)) {
        line.outcome = EditorCommandLine::Outcome::Help;
        line.text = helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.outcome = EditorCommandLine::Outcome::Version;
        line.text = text(versionText(kEditorProgram));
        return line;
    }
    const QStringList files = parser.positionalArguments();
    // Only the first name is kept; further ones are ignored without an error.
    line.file = files.isEmpty() ? QString() : files.first();
    return line;
}

// Only the program name and the matching word are passed on, so an option of Qt's own such as
// -platform cannot turn the answer into an unknown option error. Combined forms such as "-hv"
// don't match here and are left to the full parse.
EditorCommandLine helpOrVersionAsked(const QStringList& arguments) {
    for (const QString& word : arguments.mid(1)) {
        // Words after "--" are file names, even one spelled "--help".
        if (word == QLatin1String("--")) {
            break;
        }
        for (const char* asked : {"-h", "--help", "-v", "--version"}) {
            if (word == QLatin1String(asked)) {
                return parseEditorCommandLine({arguments.first(), word});
            }
        }
    }
    return {};
}

QStringList argumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace ornak
