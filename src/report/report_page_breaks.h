#pragma once
// Where the report's pages break: the report is laid out, the first break the layout needs is
// added, and the report is built and laid out again until it needs no more.

#include <QTextDocument>
#include <functional>
#include <memory>

#include "report/report_data.h"
#include "report/report_document.h"

namespace ornak {

// The breaks of document, built by buildReportDocument with breaks and laid out in pages
// (QTextDocument::setPageSize): breaks plus the first new one that the layout shows is
// needed, or breaks itself when none is.
PageBreaks planPageBreaks(const QTextDocument& document, const PageBreaks& breaks);

// The report of data laid out by layOut (which gives the document its page size), built and
// laid out again with each break the layout needs until it needs no more.
std::unique_ptr<QTextDocument> buildPagedReport(const ReportData& data,
                                                const std::function<void(QTextDocument&)>& layOut);

}  // namespace ornak
