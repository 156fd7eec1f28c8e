// The report module's entry: the report library behind the table of report_module_api.h.

#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "report/report_module_api.h"
#include "report/report_output.h"

namespace ornak {

namespace {

QCoreApplication* makeGuiApplication(int& argc, char** argv) {
    // Done before the constructor below, which picks the platform plugin. A variable that is set
    // but empty counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return new QGuiApplication(argc, argv);
}

bool hasGraphics() {
    // Null both without an application and with a plain QCoreApplication; a QApplication passes,
    // being derived from QGuiApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

const QString kNoGraphics = QStringLiteral("The report needs a graphics platform.");

ReportOutcome exportPdf(const ReportData& data, const QString& path, const QLocale& locale) {
    if (!hasGraphics()) {
        return {0, kNoGraphics};
    }
    return exportReportPdf(data, path, locale);
}

ReportOutcome print(const ReportData& data, const QLocale& locale, const PrinterChooser& chooser,
                    QWidget* parent) {
    if (!hasGraphics()) {
        return {0, kNoGraphics};
    }
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer, locale);
    const bool chosen = chooser ? chooser(printer, parent)
                                : QPrintDialog(&printer, parent).exec() == QDialog::Accepted;
    if (!chosen) {
        // No pages and no error: ok() is true, so a caller can tell a cancelled print only by its
        // pageCount of 0.
        return {};
    }
    return printReport(data, printer);
}

const ReportModuleApi kApi = [] {
    // abi is not assigned here: its default is the kReportModuleAbi this module was built with,
    // which load() compares with the program's.
    ReportModuleApi api;
    api.makeGuiApplication = makeGuiApplication;
    api.exportPdf = exportPdf;
    api.print = print;
    return api;
}();

}  // namespace

}  // namespace ornak

// C linkage keeps the name unmangled so that resolve() finds it; it must match
// kReportModuleEntryName.
extern "C" Q_DECL_EXPORT const ornak::ReportModuleApi* ornak_report_module() {
    return &ornak::kApi;
}
