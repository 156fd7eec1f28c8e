// ornak-cli: the ORNAK-01 editor's transfers from a command line, for scripted commissioning.
// One command per run; see --help for the commands, options and exit status.

#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include "cli/cli_commands.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "program/program_text.h"
#include "report/report_module.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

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

    using ornak::cli::ParsedCommandLine;
    const ParsedCommandLine parsed = ornak::cli::parseCommandLine(QCoreApplication::arguments());
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::Help:
        case ParsedCommandLine::Outcome::Version:
            print(stdout, parsed.text);
            return ornak::cli::code(ornak::cli::ExitStatus::Done);
        case ParsedCommandLine::Outcome::Error:
            print(stderr, parsed.text + QLatin1Char('\n'));
            return ornak::cli::code(ornak::cli::ExitStatus::Usage);
        case ParsedCommandLine::Outcome::Run:
            break;
    }
    return ornak::cli::code(ornak::cli::runCommand(parsed.options));
}
