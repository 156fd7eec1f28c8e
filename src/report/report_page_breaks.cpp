// Plans the report's page breaks from its laid-out document: one break at a time, the first
// in reading order, since every break moves what follows it.

#include "report/report_page_breaks.h"

#include <QAbstractTextDocumentLayout>
#include <QRectF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableCell>
#include <QTextTableFormat>
#include <algorithm>
#include <cmath>

#include "report/report_marks.h"

namespace ornak {

namespace {

using namespace report_marks;

// Reads the layout of one document in pages of its page size.
class LaidOutPages {
public:
    explicit LaidOutPages(const QTextDocument& document)
        : m_layout(document.documentLayout()), m_pageHeight(document.pageSize().height()) {}

    qreal pageHeight() const { return m_pageHeight; }
    int pageOf(qreal y) const { return static_cast<int>(std::floor(y / m_pageHeight)); }
    qreal top(const QTextBlock& block) const { return m_layout->blockBoundingRect(block).top(); }
    QRectF box(QTextFrame* frame) const { return m_layout->frameBoundingRect(frame); }

    qreal rowTop(QTextTable* table, int row) const {
        return top(table->cellAt(row, 0).firstCursorPosition().block());
    }
    // The lowest text in a table row.
    qreal rowTextBottom(QTextTable* table, int row) const {
        qreal bottom = 0;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextBlock last = table->cellAt(row, column).lastCursorPosition().block();
            bottom = std::max(bottom, m_layout->blockBoundingRect(last).bottom());
        }
        return bottom;
    }

private:
    QAbstractTextDocumentLayout* m_layout;
    qreal m_pageHeight;
};

// The breaks planned so far; each new one is added once and ends the pass that found it.
class BreakPlan {
public:
    explicit BreakPlan(const PageBreaks& breaks) : m_given(breaks), m_planned(breaks) {}

    const PageBreaks& planned() const { return m_planned; }

    bool breakBefore(ReportSection section) {
        if (m_given.sections.contains(section)) {
            return false;
        }
        m_planned.sections << section;
        return true;
    }
    bool breakAt(ReportSection section, int row) {
        const RowBreak rowBreak{section, row};
        if (m_given.rows.contains(rowBreak)) {
            return false;
        }
        m_planned.rows << rowBreak;
        return true;
    }

private:
    const PageBreaks& m_given;
    PageBreaks m_planned;
};

// A piece of one of the report's tables as the builder marked it.
struct MarkedTable {
    QTextTable* table = nullptr;
    ReportSection section = ReportSection::Inputs;
    int first = 0;       // the section entry of its first row below the header
    int headerRows = 0;  // repeated on every page
};

// The first row of table (below its header) that crosses a page's foot or was moved to the
// next page gets a break before it; a heading goes with its first row, and a row taller
// than a page stays as it is. sectionTop is where the section's heading began.
bool planRowBreak(const LaidOutPages& pages, const MarkedTable& marked, qreal sectionTop,
                  BreakPlan& plan) {
    QTextTable* table = marked.table;
    // A row ends below its text by its padding and border, as the last row shows. The
    // layout moves a row that does not fit to the next page, or lets its foot hang over.
    const int lastRow = table->rows() - 1;
    const qreal trail = pages.box(table).bottom() - pages.rowTextBottom(table, lastRow);
    int previousPage = pages.pageOf(marked.first == 0 ? sectionTop
                                                      : pages.rowTop(table, marked.headerRows));
    for (int row = marked.headerRows; row <= lastRow; ++row) {
        const int topPage = pages.pageOf(pages.rowTop(table, row));
        const bool crosses = pages.pageOf(pages.rowTextBottom(table, row) + trail - 1) != topPage;
        const bool moved = topPage != previousPage;
        previousPage = topPage;
        if (!crosses && !moved) {
            continue;
        }
        const int entry = marked.first + row - marked.headerRows;
        if (entry == 0 ? plan.breakBefore(marked.section)
                       : row > marked.headerRows && plan.breakAt(marked.section, entry)) {
            return true;
        }
    }
    return false;
}

// Plans a break for one marked table; true when one was added.
bool planTableBreak(const LaidOutPages& pages, const MarkedTable& marked, qreal sectionTop,
                    BreakPlan& plan) {
    const QRectF box = pages.box(marked.table);
    // A section that fits on a page is kept whole: the inputs are too long to be.
    const bool split = pages.pageOf(sectionTop) != pages.pageOf(box.bottom() - 1);
    if (marked.first == 0 && split && marked.section != ReportSection::Inputs &&
        box.bottom() - sectionTop <= pages.pageHeight() && plan.breakBefore(marked.section)) {
        return true;
    }
    if (marked.section == ReportSection::Signatures ||
        marked.table->rows() <= marked.headerRows) {
        return false;
    }
    return planRowBreak(pages, marked, sectionTop, plan);
}

}  // namespace

PageBreaks planPageBreaks(const QTextDocument& document, const PageBreaks& breaks) {
    if (document.pageSize().height() <= 0) {
        return breaks;
    }
    const LaidOutPages pages(document);
    BreakPlan plan(breaks);

    // Where the section being read began: its heading's top, or for the signatures, whose
    // heading is inside their table, the table's.
    qreal sectionTop = 0;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && block.blockFormat().intProperty(kRoleProperty) == Heading) {
            sectionTop = pages.top(block);
            continue;
        }
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (table == nullptr || table->format().intProperty(kRoleProperty) != Table) {
            continue;
        }
        const QTextTableFormat format = table->format();
        const MarkedTable marked{
            table, static_cast<ReportSection>(format.intProperty(kSectionProperty)),
            format.intProperty(kFirstRowProperty), format.intProperty(kHeaderRowsProperty)};
        if (marked.section == ReportSection::Signatures) {
            sectionTop = pages.box(table).top();
        }
        if (planTableBreak(pages, marked, sectionTop, plan)) {
            return plan.planned();
        }
    }
    return plan.planned();
}

std::unique_ptr<QTextDocument> buildPagedReport(const ReportData& data,
                                                const std::function<void(QTextDocument&)>& layOut) {
    PageBreaks breaks;
    auto document = buildReportDocument(data, breaks);
    layOut(*document);
    // Each pass adds a break before a section or a table row, never the same one twice: there
    // can be no more passes than sections and rows.
    int rows = 0;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            rows += table->rows();
        }
    }
    constexpr int kSections = static_cast<int>(ReportSection::Signatures) + 1;
    for (int pass = 0; pass <= rows + kSections; ++pass) {
        const PageBreaks planned = planPageBreaks(*document, breaks);
        if (planned == breaks) {
            break;
        }
        breaks = planned;
        document = buildReportDocument(data, breaks);
        layOut(*document);
    }
    return document;
}

}  // namespace ornak
