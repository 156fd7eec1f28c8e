// Writes the report as a PDF, laid out in memory and saved as the editor saves its files, or
// prints it, with one page painter for both.

#include "report/report_output.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "platform/file_access.h"
#include "report/report_document.h"
#include "report/report_page_breaks.h"
#include "report/report_pages.h"

namespace ornak {

namespace {

PageDecoration decorationOf(const ReportData& data) {
    // The two-argument arg() fills both places in one pass, so an address or site that itself
    // contains %2 is shown as it is.
    return {data.title,
            QStringLiteral("Panel address %1 \u00b7 Fingerprint %2")
                .arg(data.address, data.fingerprint),
            QStringLiteral("Site: %1 \u00b7 %2").arg(data.site, data.createdAt)};
}

// Paints the report on device; painter.begin has succeeded.
ReportOutcome paint(const ReportData& data, QPagedPaintDevice& device, QPainter& painter) {
    ReportPages pages(device);
    // buildPagedReport calls the lambda again for each document it rebuilds, so the one it returns
    // was laid out by the same pages object that paints it.
    const auto document =
        buildPagedReport(data, [&pages](QTextDocument& laidOut) { pages.layOut(laidOut); });
    ReportOutcome outcome;
    outcome.pageCount = pages.paint(*document, painter, decorationOf(data));
    if (outcome.pageCount == 0) {
        outcome.error = QStringLiteral("The report could not be laid out on pages.");
    }
    return outcome;
}

}  // namespace

ReportOutcome exportReportPdf(const ReportData& data, const QString& path, const QLocale& locale) {
    const auto failure = [&path](const QString& reason) {
        return ReportOutcome{
            0,
            QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason)};
    };
    // A refusal known now ends the export before the report is laid out.
    const std::string refusal = saveRefusalAt(path);
    if (!refusal.empty()) {
        return failure(QString::fromStdString(refusal));
    }
    // The whole PDF is gathered here and path is written only through saveFileSafely at the end,
    // so a failure in layout or painting leaves an existing file as it was.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    ReportOutcome outcome;
    {
        // The page layout is set before begin() and before paint() lays the report out for this
        // device. The block destroys the writer before pdf is read below, and painter, declared
        // later, goes before the writer it paints on.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reportPageLayout(locale));
        writer.setTitle(data.title);
        writer.setCreator(QStringLiteral("ORNAK-01 Configurator"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return failure(QStringLiteral("the PDF could not be started"));
        }
        outcome = paint(data, writer, painter);
        painter.end();
    }
    if (!outcome.ok()) {
        return outcome;
    }
    const FileSave saved = saveFileSafely(path, pdf.toStdString());
    if (!saved.ok) {
        return failure(QString::fromStdString(saved.reason));
    }
    return outcome;
}

void prepareReportPrinter(QPrinter& printer, const QLocale& locale) {
    printer.setPageLayout(reportPageLayout(locale));
}

ReportOutcome printReport(const ReportData& data, QPrinter& printer) {
    const QMarginsF own = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF wanted = reportMarginsMillimetres();
    // Each side takes the larger of the two margins: with 5 mm set and 15 mm wanted it becomes 15
    // mm, while 25 mm set stays 25 mm. This has to precede paint(), which lays the report out for
    // the printer as it then stands.
    printer.setPageMargins(
        QMarginsF(std::max(own.left(), wanted.left()), std::max(own.top(), wanted.top()),
                  std::max(own.right(), wanted.right()), std::max(own.bottom(), wanted.bottom())),
        QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return {0, QStringLiteral("The printer could not be started.")};
    }
    ReportOutcome outcome = paint(data, printer, painter);
    painter.end();
    // The state is read after end(), which finishes the job. Only an outcome still without an
    // error is checked, so an earlier reason is kept. pageCount keeps the painted pages even when
    // an error is set here, so callers must go by ok().
    if (outcome.ok() && printer.printerState() == QPrinter::Error) {
        outcome.error = QStringLiteral("The printer reported an error.");
    }
    if (outcome.ok() && printer.printerState() == QPrinter::Aborted) {
        outcome.error = QStringLiteral("Printing was cancelled.");
    }
    return outcome;
}

}  // namespace ornak
