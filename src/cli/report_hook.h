#pragma once
// "ornak-cli report": the commissioning report of a configuration file as a PDF, rendered by
// the same report library as the window's "Export Report...". Site and engineer are those the
// user last gave in the window's export dialog ("Report/Site", "Report/Engineer").

#include <QString>

#include "document/document.h"
#include "settings/settings_store.h"

namespace ornak::cli {

struct ReportOutcome {
    bool available = false;  // false: the program runs without a graphics platform
    bool ok = false;         // the PDF was written
    QString reason;          // why not
};

// True when the command line asks for a report: the program then needs a QGuiApplication
// (fonts, page layout), which it runs on the offscreen platform.
bool commandLineAsksForReport(int argc, char** argv);

ReportOutcome renderReport(const Document& document, const QString& fileName,
                           const QString& outputPath, const SettingsStore& store);

}  // namespace ornak::cli
