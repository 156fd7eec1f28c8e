#pragma once
// The entry of the report module: the one shared library that holds the report's layout, its
// PDF output and printing, with Qt Gui and Qt Print Support. Programs load it only when a report
// is made (report_module.h), so that nothing else they do loads those libraries. The types that
// cross the boundary are Qt Core's and the report's own; the module and the programs are built
// together, and kReportModuleAbi tells an old module from a new one.

#include <QLocale>
#include <QString>
#include <functional>

#include "report/report_data.h"
#include "report/report_outcome.h"

class QCoreApplication;
class QPrinter;
class QWidget;

namespace ornak {

// Raised whenever a member of ReportModuleApi or a type it takes changes.
inline constexpr int kReportModuleAbi = 1;

// Lets the user choose the printer; false when the user cancelled.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

struct ReportModuleApi {
    int abi = kReportModuleAbi;
    // A QGuiApplication for a program without a window (fonts and page layout need one); on
    // the offscreen platform unless QT_QPA_PLATFORM names another. Made before any other
    // application object; the caller owns it.
    QCoreApplication* (*makeGuiApplication)(int& argc, char** argv) = nullptr;
    // The report of data as a PDF at path, on the paper of locale. The file is replaced only
    // when the whole report was written. Needs a QGuiApplication.
    ReportOutcome (*exportPdf)(const ReportData& data, const QString& path,
                               const QLocale& locale) = nullptr;
    // Prints the report on the printer the user chooses: chooser, or the print dialog when it
    // is empty. A cancelled choice is an outcome without pages and without an error.
    ReportOutcome (*print)(const ReportData& data, const QLocale& locale,
                           const PrinterChooser& chooser, QWidget* parent) = nullptr;
};

}  // namespace ornak

// The module's one exported symbol.
using OrnakReportModuleEntry = const ornak::ReportModuleApi* (*)();
inline constexpr const char* kReportModuleEntryName = "ornak_report_module";
