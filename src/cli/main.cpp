// ornak-cli: the ORNAK-01 editor's transfers from a command line, for scripted commissioning.
// One command per run; see --help for the commands, options and exit status.

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli/cli_commands.h"
#include "cli/cli_options.h"
#include "cli/report_hook.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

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
