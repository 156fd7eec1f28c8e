// ornak-cli: the ORNAK-01 editor's transfers from a command line, for scripted commissioning.
// One command per run; see --help for the commands, options and exit status.

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/command_output.h"
#include "cli/report_hook.h"

int main(int argc, char** argv) {
    // A report is laid out with fonts, which need a graphics platform; no display is needed.
    std::unique_ptr<QCoreApplication> app;
    if (ornak::cli::commandLineAsksForReport(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("ornak-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORNAK_VERSION));

    using ornak::cli::ExitStatus;
    using ornak::cli::ParsedCommandLine;
    const ParsedCommandLine parsed = ornak::cli::parseCommandLine(QCoreApplication::arguments());
    ExitStatus status = ExitStatus::Done;
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::Help:
        case ParsedCommandLine::Outcome::Version:
            status = ornak::cli::writeResult(status, parsed.text.toUtf8());
            break;
        case ParsedCommandLine::Outcome::Error:
            ornak::cli::writeStream(stderr, (parsed.text + QLatin1Char('\n')).toUtf8());
            status = ExitStatus::Usage;
            break;
        case ParsedCommandLine::Outcome::Run:
            status = ornak::cli::runCommand(parsed.options);
            break;
    }
    // Anything still held for standard output or standard error is written now, and checked.
    return ornak::cli::code(ornak::cli::flushStandardStreams(status));
}
