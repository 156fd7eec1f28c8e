#pragma once
// Finds and loads the report module (report_module_api.h) the first time a report is made:
// beside the program (Windows, and a program copied together with it), then in the project's
// private library folder relative to the program (lib/<triplet>/ornak-configurator from bin/, in
// an installed system and in the build tree alike). Qt Core only.

#include <QString>
#include <QStringList>

#include "report/report_module_api.h"

namespace ornak {

struct LoadedReportModule {
    const ReportModuleApi* api = nullptr;  // null when no module could be loaded
    QString reason;                        // why not, with the places looked at
};

// The module, loaded once for the life of the program; never unloaded.
const LoadedReportModule& reportModule();

// The folders looked in, first to last. Works before an application object exists.
QStringList reportModuleFolders();

// Looks in folder before any other place; for programs run from elsewhere, such as tests.
// Has no effect once the module is loaded.
void addReportModuleFolder(const QString& folder);

// The report of data as a PDF through the module; the reason names the module when it is
// missing.
ReportOutcome exportReportThroughModule(const ReportData& data, const QString& path,
                                        const QLocale& locale);

// Prints through the module (see ReportModuleApi::print).
ReportOutcome printReportThroughModule(const ReportData& data, const QLocale& locale,
                                       const PrinterChooser& chooser, QWidget* parent);

}  // namespace ornak
