#pragma once
// The commissioning report as a rich-text document: title, installation and panel details,
// panel-wide settings, the inputs table and the signature lines; and where its pages break.

#include <QTextDocument>
#include <QVector>
#include <functional>
#include <memory>

#include "report/report_data.h"

namespace ornak {

// The report's sections in reading order: a heading and what stands under it.
enum class ReportSection { Installation, Panel, Settings, Inputs, Signatures };

// A table row that begins a new page: the index of the row's entry in its section (an input
// for the inputs section, a line of the details for the others).
struct RowBreak {
    ReportSection section = ReportSection::Inputs;
    int row = 0;

    bool operator==(const RowBreak& other) const {
        return section == other.section && row == other.row;
    }
};

// Where the report starts new pages, found by laying it out (planPageBreaks). A section that
// fits on a page is never split, and a heading never stands without the first row under it.
// A table that has to be split is split between rows into one table per page, the inputs
// with their header row on each: the text layout would stretch the last row of a page down
// to its foot.
struct PageBreaks {
    QVector<ReportSection> sections;  // begin on a new page
    QVector<RowBreak> rows;

    bool operator==(const PageBreaks& other) const {
        return sections == other.sections && rows == other.rows;
    }
    bool operator!=(const PageBreaks& other) const { return !(*this == other); }
};

// The report of data, with page breaks where breaks says. Its default font is the report's
// typeface, for the header and footer to match. Every text goes in through
// QTextCursor::insertText, so site, engineer, file name and the rest are shown literally and
// never read as markup.
std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data,
                                                   const PageBreaks& breaks = {});

}  // namespace ornak
