// Writes the sample 64-input commissioning report to a PDF, as docs/report-page-1.png shows
// it: report_sample OUT.pdf [LOCALE], then pdftoppm -r 96 -f 1 -l 1 -png -singlefile OUT.pdf
// docs/report-page-1. Runs on the offscreen platform.

#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>

#include "report/report_data.h"
#include "report/report_output.h"
#include "sample_report.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << "usage: report_sample OUT.pdf [LOCALE, e.g. en_US]\n";
        return 2;
    }
    const QLocale locale = arguments.size() == 3 ? QLocale(arguments[2]) : QLocale::system();

    ornak::ReportContext context = ornak::testing::sampleContext();
    context.site = QStringLiteral("North Terminal, Compressor Station 7");
    context.engineer = QStringLiteral("J. Smith");
    context.fileName = QStringLiteral("/home/jsmith/plants/station7-annunciator.ornak");
    const ornak::ReportOutcome outcome = ornak::exportReportPdf(
        ornak::buildReportData(ornak::testing::sampleConfig(64), context, locale), arguments[1],
        locale);
    if (!outcome.ok()) {
        err << outcome.error << "\n";
        return 1;
    }
    err << arguments[1] << ": " << outcome.pageCount << " pages\n";
    return 0;
}
