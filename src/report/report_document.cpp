// Builds the report's QTextDocument with a text cursor: plain texts in formatted blocks and
// tables, no HTML, so nothing a user typed can turn into markup. Parts that page breaks are
// planned around carry a role in their format, so the planner finds them in the layout.

#include "report/report_document.h"

#include <QAbstractTextDocumentLayout>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QTextTableCell>
#include <QTextTableCellFormat>
#include <QTextTableFormat>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace ornak {

namespace {

// Sizes in points; lengths in the document's own units (1/96 inch), which the page layout
// scales to the paper.
constexpr qreal kBodyPointSize = 10;
constexpr qreal kTitlePointSize = 18;
constexpr qreal kHeadingPointSize = 12;
constexpr qreal kNotePointSize = 8.5;
constexpr qreal kSeparatorPointSize = 1;
constexpr qreal kHeadingTopMargin = 14;
constexpr qreal kHeadingBottomMargin = 5;
constexpr qreal kCellPadding = 4;
// Collapsed borders thinner than one unit are not drawn at all.
constexpr qreal kTableBorder = 1;
// Room above a signature line for a hand-written name, date or signature.
constexpr qreal kSignatureSpace = 26;
constexpr int kLabelColumnPercent = 30;

const QColor kBorderColour(0x99, 0x99, 0x99);
const QColor kHeaderShade(0xd9, 0xd9, 0xd9);
const QColor kLabelShade(0xf0, 0xf0, 0xf0);
const QColor kStripeShade(0xf5, 0xf5, 0xf5);
const QColor kNoteColour(0x40, 0x40, 0x40);

// The role of a part of the report that page breaks are planned around, and for a piece of
// the inputs table the index of its first input.
constexpr int kRoleProperty = QTextFormat::UserProperty + 1;
constexpr int kFirstInputProperty = QTextFormat::UserProperty + 2;
enum Role { InputsHeading = 1, InputsTable, Signatures };

// The column headings of the inputs table and their share of its width, in percent.
struct Column {
    const char* heading;
    int percent;
};
// clang-format off
constexpr Column kInputColumns[] = {
    {"Input", 10}, {"Contact", 14}, {"Reset", 14}, {"Sounder", 15},
    {"Use", 14}, {"Mode", 18}, {"Delay (s)", 15},
};
// clang-format on
constexpr int kInputColumnCount = static_cast<int>(std::size(kInputColumns));

using Rows = QVector<std::pair<QString, QString>>;

QFont bodyFont() {
    // DejaVu Sans where it is installed (Linux), else the system's sans-serif face; one face
    // for every text so that the tables line up.
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kBodyPointSize);
    return font;
}

QTextCharFormat textFormat(qreal pointSize = kBodyPointSize, bool bold = false) {
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QTextTableFormat gridFormat() {
    QTextTableFormat format;
    format.setBorder(kTableBorder);
    format.setBorderBrush(QBrush(kBorderColour));
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(kCellPadding);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

QVector<QTextLength> percentWidths(std::initializer_list<int> percents) {
    QVector<QTextLength> widths;
    for (int percent : percents) {
        widths << QTextLength(QTextLength::PercentageLength, percent);
    }
    return widths;
}

void setCell(QTextTable* table, int row, int column, const QString& text,
             const QTextCharFormat& format, const QColor& shade = QColor(),
             Qt::Alignment alignment = Qt::AlignLeft) {
    QTextTableCell cell = table->cellAt(row, column);
    if (shade.isValid()) {
        QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        cellFormat.setBackground(shade);
        cell.setFormat(cellFormat);
    }
    QTextCursor cursor = cell.firstCursorPosition();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment);
    cursor.setBlockFormat(block);
    cursor.insertText(text, format);
}

class ReportBuilder {
public:
    explicit ReportBuilder(QTextDocument& document) : m_cursor(&document) {}

    void title(const QString& text, const QString& subtitle) {
        QTextBlockFormat block;
        block.setBottomMargin(2);
        m_cursor.setBlockFormat(block);
        m_cursor.insertText(text, textFormat(kTitlePointSize, true));
        m_cursor.insertBlock(QTextBlockFormat());
        m_cursor.insertText(subtitle, textFormat());
    }

    void heading(const QString& text, int role = 0, bool newPage = false) {
        QTextBlockFormat block;
        block.setTopMargin(kHeadingTopMargin);
        block.setBottomMargin(kHeadingBottomMargin);
        if (role != 0) {
            block.setProperty(kRoleProperty, role);
        }
        if (newPage) {
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        m_cursor.insertBlock(block);
        m_cursor.insertText(text, textFormat(kHeadingPointSize, true));
    }

    void note(const QString& text) {
        QTextCharFormat format = textFormat(kNotePointSize);
        format.setForeground(kNoteColour);
        QTextBlockFormat block;
        block.setTopMargin(4);
        m_cursor.insertBlock(block);
        m_cursor.insertText(text, format);
    }

    // A two-column table of labels and values.
    void details(const Rows& rows) {
        QTextTableFormat format = gridFormat();
        format.setColumnWidthConstraints(
            percentWidths({kLabelColumnPercent, 100 - kLabelColumnPercent}));
        QTextTable* table = m_cursor.insertTable(static_cast<int>(rows.size()), 2, format);
        for (int r = 0; r < rows.size(); ++r) {
            setCell(table, r, 0, rows[r].first, textFormat(kBodyPointSize, true), kLabelShade);
            setCell(table, r, 1, rows[r].second, textFormat());
        }
        leaveTable();
    }

    // The inputs in one table per page: a new table starts at every index in pageStarts.
    void inputs(const QVector<ReportInputRow>& rows, const QVector<int>& pageStarts) {
        if (rows.isEmpty()) {
            m_cursor.insertBlock(QTextBlockFormat());
            m_cursor.insertText(QStringLiteral("No inputs are in use."), textFormat());
            return;
        }
        int first = 0;
        while (first < rows.size()) {
            const auto next = std::upper_bound(pageStarts.begin(), pageStarts.end(), first);
            const int end = next == pageStarts.end()
                                ? static_cast<int>(rows.size())
                                : std::min(*next, static_cast<int>(rows.size()));
            if (first > 0) {
                newPageBetweenTables();
            }
            inputsTable(rows, first, end);
            first = end;
        }
    }

    // Two blocks of lines to sign, side by side: the commissioning engineer's and the plant's,
    // under their heading, all in one table that page breaks keep whole.
    void signatures(bool newPage) {
        const char* const parties[] = {"Commissioned by", "Accepted by"};
        const char* const lines[] = {"Name", "Date", "Signature"};
        constexpr int kLineCount = static_cast<int>(std::size(lines));
        constexpr int kColumns = 5;  // label, line, gap, label, line
        constexpr int kFirstLineRow = 2;

        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        format.setCellSpacing(0);
        format.setCellPadding(kCellPadding);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setColumnWidthConstraints(percentWidths({14, 32, 8, 14, 32}));
        format.setProperty(kRoleProperty, Signatures);
        if (newPage) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        format.setTopMargin(kHeadingTopMargin);
        QTextTable* table = m_cursor.insertTable(kFirstLineRow + kLineCount, kColumns, format);
        // Flush with the page's margin, like the text above it.
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < kColumns; ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setLeftPadding(0);
                cell.setFormat(cellFormat);
            }
        }
        table->mergeCells(0, 0, 1, kColumns);
        setCell(table, 0, 0, QStringLiteral("Signatures"), textFormat(kHeadingPointSize, true));
        for (int p = 0; p < 2; ++p) {
            const int labelColumn = p * 3;
            table->mergeCells(1, labelColumn, 1, 2);
            setCell(table, 1, labelColumn, QString::fromLatin1(parties[p]),
                    textFormat(kBodyPointSize, true));
            for (int l = 0; l < kLineCount; ++l) {
                const int row = kFirstLineRow + l;
                signatureCell(table->cellAt(row, labelColumn), false);
                table->cellAt(row, labelColumn)
                    .firstCursorPosition()
                    .insertText(QString::fromLatin1(lines[l]), textFormat());
                signatureCell(table->cellAt(row, labelColumn + 1), true);
            }
        }
        leaveTable();
    }

private:
    // The block that always stands between two tables starts the new page, and is too low
    // to be seen: a break on the table after it would leave the block alone on a page.
    void newPageBetweenTables() {
        QTextBlockFormat block;
        block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(block);
        QTextCharFormat tiny;
        tiny.setFontPointSize(kSeparatorPointSize);
        m_cursor.setBlockCharFormat(tiny);
    }

    void inputsTable(const QVector<ReportInputRow>& rows, int first, int end) {
        QTextTableFormat format = gridFormat();
        QVector<QTextLength> widths;
        for (const Column& column : kInputColumns) {
            widths << QTextLength(QTextLength::PercentageLength, column.percent);
        }
        format.setColumnWidthConstraints(widths);
        // Repeated by the layout should a piece still reach over a page.
        format.setHeaderRowCount(1);
        format.setProperty(kRoleProperty, InputsTable);
        format.setProperty(kFirstInputProperty, first);
        QTextTable* table = m_cursor.insertTable(end - first + 1, kInputColumnCount, format);
        for (int c = 0; c < kInputColumnCount; ++c) {
            setCell(table, 0, c, QString::fromLatin1(kInputColumns[c].heading),
                    textFormat(kBodyPointSize, true), kHeaderShade, Qt::AlignHCenter);
        }
        for (int i = first; i < end; ++i) {
            const ReportInputRow& row = rows[i];
            const QStringList values = {QString::number(row.number),
                                        row.contact,
                                        row.reset,
                                        row.sounder,
                                        row.use,
                                        row.mode,
                                        row.delay};
            // Every other input shaded, so that a reader's eye stays on one row across the page.
            const QColor shade = i % 2 == 1 ? kStripeShade : QColor();
            const int tableRow = i - first + 1;
            for (int c = 0; c < kInputColumnCount; ++c) {
                setCell(table, tableRow, c, values[c], textFormat(kBodyPointSize, c == 0), shade,
                        Qt::AlignHCenter);
            }
        }
        leaveTable();
    }

    static void signatureCell(QTextTableCell cell, bool line) {
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setTopPadding(kSignatureSpace);
        if (line) {
            format.setBottomBorder(kTableBorder);
            format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBottomBorderBrush(QBrush(Qt::black));
        }
        cell.setFormat(format);
    }

    // Puts the cursor in the block after the table just inserted.
    void leaveTable() { m_cursor.movePosition(QTextCursor::End); }

    QTextCursor m_cursor;
};

}  // namespace

std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data,
                                                   const PageBreaks& breaks) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(bodyFont());
    document->setDocumentMargin(0);

    ReportBuilder builder(*document);
    builder.title(data.title,
                  QStringLiteral("Configuration record of an ORNAK-01 alarm annunciator panel"));

    builder.heading(QStringLiteral("Installation"));
    builder.details({{QStringLiteral("Site"), data.site},
                     {QStringLiteral("Engineer"), data.engineer},
                     {QStringLiteral("Report date"), data.createdAt},
                     {QStringLiteral("Configuration file"), data.fileName}});

    builder.heading(QStringLiteral("Panel"));
    builder.details({{QStringLiteral("Panel address"), data.address},
                     {QStringLiteral("Point count"), data.pointCount},
                     {QStringLiteral("Fingerprint"), data.fingerprint},
                     {QStringLiteral("Last verified write"), data.lastVerifiedWrite}});

    builder.heading(QStringLiteral("Panel-wide settings"));
    builder.details({{QStringLiteral("Flash rate"), data.flashingRate},
                     {QStringLiteral("Auto-acknowledge"), data.autoAck},
                     {QStringLiteral("Auto-acknowledge time"), data.autoAckTime},
                     {QStringLiteral("Ringback"), data.ringback},
                     {QStringLiteral("Ringback time"), data.ringbackTime}});

    builder.heading(data.inputs.isEmpty()
                        ? QStringLiteral("Inputs")
                        : QStringLiteral("Inputs 1 to %1").arg(data.inputs.size()),
                    InputsHeading, breaks.beforeInputs);
    builder.inputs(data.inputs, breaks.inputRows);
    builder.note(QStringLiteral(
        "Contact: NO normally open, NC normally closed. Reset: MANUAL or AUTO. Sounder: the "
        "sounder the input drives; Use: SINGLE drives that sounder alone, BOTH drives the buzzer "
        "and the bell. Mode: FAULT (alarm) or INDICATOR. Delay: the input delay in seconds."));

    builder.signatures(breaks.beforeSignatures);
    return document;
}

PageBreaks planPageBreaks(const QTextDocument& document, const PageBreaks& breaks) {
    const qreal pageHeight = document.pageSize().height();
    if (pageHeight <= 0) {
        return breaks;
    }
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto pageOf = [pageHeight](qreal y) {
        return static_cast<int>(std::floor(y / pageHeight));
    };
    // The lowest text in a table row, and its top.
    const auto rowTop = [layout](QTextTable* table, int row) {
        return layout->blockBoundingRect(table->cellAt(row, 0).firstCursorPosition().block()).top();
    };
    const auto rowTextBottom = [layout](QTextTable* table, int row) {
        qreal bottom = 0;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextBlock last = table->cellAt(row, column).lastCursorPosition().block();
            bottom = std::max(bottom, layout->blockBoundingRect(last).bottom());
        }
        return bottom;
    };

    // One break at a time, the first in reading order: every break moves what follows it.
    PageBreaks planned = breaks;
    int headingPage = -1;
    bool firstInput = true;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (block.isValid() && block.blockFormat().intProperty(kRoleProperty) == InputsHeading) {
            headingPage = pageOf(layout->blockBoundingRect(block).top());
        }
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (table == nullptr) {
            continue;
        }
        const QTextTableFormat format = table->format();
        const QRectF box = layout->frameBoundingRect(table);
        const int role = format.intProperty(kRoleProperty);
        if (role == Signatures) {
            if (!breaks.beforeSignatures && pageOf(box.top()) != pageOf(box.bottom() - 1)) {
                planned.beforeSignatures = true;
                return planned;
            }
            continue;
        }
        if (role != InputsTable || table->rows() < 2) {
            continue;
        }
        // A row ends below its text by its padding and border, as the last row shows.
        const int lastRow = table->rows() - 1;
        const qreal trail = box.bottom() - rowTextBottom(table, lastRow);
        const int first = format.intProperty(kFirstInputProperty);
        int previousPage = pageOf(rowTop(table, 1));
        for (int row = 1; row <= lastRow; ++row) {
            const int topPage = pageOf(rowTop(table, row));
            const bool crosses = pageOf(rowTextBottom(table, row) + trail - 1) != topPage;
            const bool moved = topPage != previousPage;
            previousPage = topPage;
            if (firstInput) {
                firstInput = false;
                // The heading goes with the first input, never alone at a page's foot.
                if (!breaks.beforeInputs && (crosses || topPage != headingPage)) {
                    planned.beforeInputs = true;
                    return planned;
                }
                continue;
            }
            const int input = first + row - 1;
            if ((crosses || moved) && row > 1 && !breaks.inputRows.contains(input)) {
                planned.inputRows << input;
                std::sort(planned.inputRows.begin(), planned.inputRows.end());
                return planned;
            }
        }
    }
    return planned;
}

}  // namespace ornak
