#pragma once
// "ornak-cli report": the commissioning report of a configuration file as a PDF, rendered by
// the same report module as the window's "Export Report...", loaded only for this command. Site
// and engineer are those the user last gave in the window's export dialog ("Report/Site",
// "Report/Engineer").

#include <QString>

#include "document/document.h"
#include "settings/settings_store.h"

namespace ornak::cli {

struct ReportOutcome {
    bool available = false;  // false: no report module, or no graphics platform
    bool ok = false;         // the PDF was written
    QString reason;          // why not
};

ReportOutcome renderReport(const Document& document, const QString& fileName,
                           const QString& outputPath, const SettingsStore& store);

}  // namespace ornak::cli
