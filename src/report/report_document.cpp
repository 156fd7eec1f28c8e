// Builds the report's QTextDocument with a text cursor: plain texts in formatted blocks and
// tables, no HTML, so nothing a user typed can turn into markup. Headings and tables carry
// their section in their format, so the page-break planner finds them in the layout.

#include "report/report_document.h"

#include "report/report_marks.h"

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
#include <functional>
#include <iterator>

namespace ornak {

namespace {

using namespace report_marks;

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

// A table's contents and looks, to be laid out in one piece or several.
struct GridTable {
    ReportSection section = ReportSection::Inputs;
    QVector<QTextLength> widths;
    QStringList header;  // repeated on every piece; none when empty
    QVector<QStringList> rows;
    // The character format and the shade (invalid for none) of a cell of row (an index into
    // rows) and column; and the alignment of every cell.
    std::function<QTextCharFormat(int row, int column)> textOf;
    std::function<QColor(int row, int column)> shadeOf;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The report's typeface: DejaVu Sans where it is installed (Linux), else the system's
// sans-serif face; one face for every text so that the tables line up. No ligatures: "fi"
// stays two letters, so that a search of the PDF for "Refinery" finds it.
QFont reportFont(qreal pointSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(pointSize);
    return font;
}

QTextCharFormat textFormat(qreal pointSize = kBodyPointSize, bool bold = false) {
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

template <typename Format>
void mark(Format& format, Role role, ReportSection section) {
    format.setProperty(kRoleProperty, static_cast<int>(role));
    format.setProperty(kSectionProperty, static_cast<int>(section));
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
    ReportBuilder(QTextDocument& document, const PageBreaks& breaks)
        : m_cursor(&document), m_breaks(breaks) {}

    void title(const QString& text, const QString& subtitle) {
        QTextBlockFormat block;
        block.setBottomMargin(2);
        m_cursor.setBlockFormat(block);
        m_cursor.insertText(text, textFormat(kTitlePointSize, true));
        m_cursor.insertBlock(QTextBlockFormat());
        m_cursor.insertText(subtitle, textFormat());
    }

    void heading(const QString& text, ReportSection section) {
        QTextBlockFormat block;
        block.setTopMargin(kHeadingTopMargin);
        block.setBottomMargin(kHeadingBottomMargin);
        mark(block, Heading, section);
        if (m_breaks.sections.contains(section)) {
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
        m_cursor.insertBlock(block);
        m_cursor.insertText(text, textFormat(kHeadingPointSize, true));
    }

    void paragraph(const QString& text) {
        m_cursor.insertBlock(QTextBlockFormat());
        m_cursor.insertText(text, textFormat());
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
    void details(ReportSection section, const QVector<QStringList>& rows) {
        GridTable table;
        table.section = section;
        table.widths = percentWidths({kLabelColumnPercent, 100 - kLabelColumnPercent});
        table.rows = rows;
        table.textOf = [](int, int column) { return textFormat(kBodyPointSize, column == 0); };
        table.shadeOf = [](int, int column) { return column == 0 ? kLabelShade : QColor(); };
        grid(table);
    }

    void inputs(const QVector<ReportInputRow>& inputs) {
        GridTable table;
        table.section = ReportSection::Inputs;
        for (const Column& column : kInputColumns) {
            table.widths << QTextLength(QTextLength::PercentageLength, column.percent);
            table.header << QString::fromLatin1(column.heading);
        }
        for (const ReportInputRow& input : inputs) {
            table.rows << QStringList{QString::number(input.number),
                                      input.contact,
                                      input.reset,
                                      input.sounder,
                                      input.use,
                                      input.mode,
                                      input.delay};
        }
        table.textOf = [](int, int column) { return textFormat(kBodyPointSize, column == 0); };
        // Every other input shaded, so that a reader's eye stays on one row across the page.
        table.shadeOf = [](int row, int) { return row % 2 == 1 ? kStripeShade : QColor(); };
        table.alignment = Qt::AlignHCenter;
        grid(table);
    }

    // Two blocks of lines to sign, side by side: the commissioning engineer's and the plant's,
    // under their heading, all in one table that is never split.
    void signatures() {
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
        format.setTopMargin(kHeadingTopMargin);
        mark(format, Table, ReportSection::Signatures);
        if (m_breaks.sections.contains(ReportSection::Signatures)) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        }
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
    static QTextTableFormat gridFormat() {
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

    // The table in pieces, a new piece on a new page at each of its section's row breaks.
    void grid(const GridTable& table) {
        const int count = static_cast<int>(table.rows.size());
        QVector<int> starts;
        for (const RowBreak& rowBreak : m_breaks.rows) {
            if (rowBreak.section == table.section && rowBreak.row > 0 && rowBreak.row < count) {
                starts << rowBreak.row;
            }
        }
        std::sort(starts.begin(), starts.end());
        starts << count;
        int first = 0;
        for (int end : starts) {
            if (first > 0) {
                newPageBetweenTables();
            }
            gridPiece(table, first, end);
            first = end;
        }
    }

    void gridPiece(const GridTable& table, int first, int end) {
        const int headerRows = table.header.isEmpty() ? 0 : 1;
        QTextTableFormat format = gridFormat();
        format.setColumnWidthConstraints(table.widths);
        // Repeated by the layout, too, should a piece still reach over a page.
        format.setHeaderRowCount(headerRows);
        mark(format, Table, table.section);
        format.setProperty(kFirstRowProperty, first);
        format.setProperty(kHeaderRowsProperty, headerRows);
        const int columns = static_cast<int>(table.widths.size());
        QTextTable* piece = m_cursor.insertTable(headerRows + end - first, columns, format);
        for (int c = 0; c < headerRows * columns; ++c) {
            setCell(piece, 0, c, table.header.value(c), textFormat(kBodyPointSize, true),
                    kHeaderShade, table.alignment);
        }
        for (int r = first; r < end; ++r) {
            for (int c = 0; c < columns; ++c) {
                setCell(piece, headerRows + r - first, c, table.rows[r].value(c),
                        table.textOf(r, c), table.shadeOf(r, c), table.alignment);
            }
        }
        leaveTable();
    }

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
    const PageBreaks& m_breaks;
};

}  // namespace

std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data,
                                                   const PageBreaks& breaks) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(reportFont(kBodyPointSize));
    document->setDocumentMargin(0);

    ReportBuilder builder(*document, breaks);
    builder.title(data.title,
                  QStringLiteral("Configuration record of an ORNAK-01 alarm annunciator panel"));

    builder.heading(QStringLiteral("Installation"), ReportSection::Installation);
    builder.details(ReportSection::Installation,
                    {{QStringLiteral("Site"), data.site},
                     {QStringLiteral("Engineer"), data.engineer},
                     {QStringLiteral("Report date"), data.createdAt},
                     {QStringLiteral("Configuration file"), data.fileName}});

    builder.heading(QStringLiteral("Panel"), ReportSection::Panel);
    builder.details(ReportSection::Panel,
                    {{QStringLiteral("Panel address"), data.address},
                     {QStringLiteral("Point count"), data.pointCount},
                     {QStringLiteral("Fingerprint"), data.fingerprint},
                     {QStringLiteral("Last verified write"), data.lastVerifiedWrite}});

    builder.heading(QStringLiteral("Panel-wide settings"), ReportSection::Settings);
    builder.details(ReportSection::Settings,
                    {{QStringLiteral("Flash rate"), data.flashingRate},
                     {QStringLiteral("Auto-acknowledge"), data.autoAck},
                     {QStringLiteral("Auto-acknowledge time"), data.autoAckTime},
                     {QStringLiteral("Ringback"), data.ringback},
                     {QStringLiteral("Ringback time"), data.ringbackTime}});

    if (data.inputs.isEmpty()) {
        builder.heading(QStringLiteral("Inputs"), ReportSection::Inputs);
        builder.paragraph(QStringLiteral("No inputs are in use."));
    } else {
        builder.heading(QStringLiteral("Inputs 1 to %1").arg(data.inputs.size()),
                        ReportSection::Inputs);
        builder.inputs(data.inputs);
    }
    builder.note(QStringLiteral(
        "Contact: NO normally open, NC normally closed. Reset: MANUAL or AUTO. Sounder: the "
        "sounder the input drives; Use: SINGLE drives that sounder alone, BOTH drives the buzzer "
        "and the bell. Mode: ALARM or INDICATOR. Delay: the input delay in seconds."));

    builder.signatures();
    return document;
}

}  // namespace ornak
