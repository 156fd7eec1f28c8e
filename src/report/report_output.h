#pragma once
// The commissioning report on paper: written to a PDF file, or sent to a printer that the
// user chose. Both paint the same document with the same pages.

#include <QLocale>
#include <QString>

#include "report/report_data.h"
#include "report/report_outcome.h"

class QPrinter;

namespace ornak {

// Writes the report to path as a PDF on the paper of locale (Letter for US units, else A4).
// The file is replaced only when the whole report was written; on failure nothing changes.
ReportOutcome exportReportPdf(const ReportData& data, const QString& path, const QLocale& locale);

// Sets printer to the report's paper and margins for locale; call it before the print dialog,
// which may then change them.
void prepareReportPrinter(QPrinter& printer, const QLocale& locale);

// Prints the report on printer's paper, widening its margins to the report's where they are
// narrower.
ReportOutcome printReport(const ReportData& data, QPrinter& printer);

}  // namespace ornak
