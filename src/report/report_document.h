#pragma once
// The commissioning report as a rich-text document: title, installation and panel details,
// panel-wide settings, the inputs table and the signature lines; and where its pages break.

#include <QTextDocument>
#include <QVector>
#include <memory>

#include "report/report_data.h"

namespace ornak {

// Where the report starts new pages, found by laying it out (planPageBreaks). The inputs
// table is one table per page, each with its header row, so that no row is split or stretched
// at the foot of a page; the signatures always stay on one page.
struct PageBreaks {
    QVector<int> inputRows;         // indexes into ReportData::inputs that begin a new page
    bool beforeInputs = false;      // the inputs heading would stand alone at a page's foot
    bool beforeSignatures = false;  // the signatures would be split between two pages

    bool operator==(const PageBreaks& other) const {
        return inputRows == other.inputRows && beforeInputs == other.beforeInputs &&
               beforeSignatures == other.beforeSignatures;
    }
    bool operator!=(const PageBreaks& other) const { return !(*this == other); }
};

// The report of data, with page breaks where breaks says. Every text goes in through
// QTextCursor::insertText, so site, engineer, file name and the rest are shown literally and
// never read as markup.
std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data,
                                                   const PageBreaks& breaks = {});

// The breaks of document, built by buildReportDocument with breaks and laid out in pages
// (QTextDocument::setPageSize): breaks plus the first new one that the layout shows is
// needed, or breaks itself when none is. Build and lay out again until nothing changes.
PageBreaks planPageBreaks(const QTextDocument& document, const PageBreaks& breaks);

}  // namespace ornak
