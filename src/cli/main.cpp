// ornak-cli: the ORNAK-01 editor's transfers from a command line, for scripted commissioning.
// One command per run; see --help for the commands, options and exit status.

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "cli/cli_commands.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/command_output.h"
#include "program/program_text.h"
#include "report/report_module.h"

namespace {

// Qt Core for every command; a report is laid out with fonts and needs a graphics platform
// (offscreen, no display), which the report module makes, so that the other commands never
// load Qt Gui. Without the module the report command ends with its reason.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    if (ornak::cli::commandLineMakesReport(argc, argv)) {
        if (const ornak::ReportModuleApi* api = ornak::reportModule().api) {
            return std::unique_ptr<QCoreApplication>(api->makeGuiApplication(argc, argv));
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QLatin1String(ornak::cli::kProgram));
    QCoreApplication::setApplicationVersion(QLatin1String(ornak::programVersion()));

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
