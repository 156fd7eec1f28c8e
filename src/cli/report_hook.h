#pragma once
// "ornak-cli report": the commissioning report of a configuration file as a PDF.
//
// NOT CONNECTED YET. The report is rendered by src/report (QTextDocument, QPdfWriter), which
// is not part of this build; until it is merged this hook answers that the report is not
// available, and the command exits with status 2. On merge, renderReport() is to call the
// report library with the document, the file name and the output path.

#include <QString>

#include "document/document.h"

namespace ornak::cli {

struct ReportOutcome {
    bool available = false;  // false: this build cannot render reports
    bool ok = false;         // the PDF was written
    QString reason;          // why not
};

ReportOutcome renderReport(const Document& document, const QString& fileName,
                           const QString& outputPath);

}  // namespace ornak::cli
