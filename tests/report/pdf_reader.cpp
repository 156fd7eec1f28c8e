// Runs pdftotext and pdfinfo and parses what they print.

#include "pdf_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace ornak::testing {

namespace {

// Applies to one tool run; a run that takes longer counts as failed.
constexpr int kToolTimeoutMs = 60000;

// Blocks until the tool ends and returns its standard output. The arguments reach the program
// without a shell, so a path with spaces needs no quoting.
QString run(const QString& tool, const QStringList& arguments) {
    // Looking the tool up first separates a missing installation from a tool that ran and failed.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString()
                      << " is not installed: scripts/install-deps installs poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // The exit status and code mean something only once the process has finished, so the wait
    // comes first. A crash and a non-zero exit code both count as failures.
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        // After a timeout the tool is still running. It is killed and waited for so that the
        // QProcess is not destroyed with a live process.
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString decodeEntities(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and decoding "&amp;"
    // earlier would turn it into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace

QString pdfText(const QString& path) {
    // The final "-" sends the text to standard output, where run() collects it.
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

QStringList pdfPageTexts(const QString& path) {
    // "A\fB\f" splits into "A", "B" and an empty rest, which is dropped below. Only one piece
    // goes, so a blank last page still counts. Empty output from a failed run ends as an empty
    // list.
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed, the last one too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

int pdfPageCount(const QString& path) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(run(QStringLiteral("pdfinfo"), {path}));
    // Also 0 when the tool failed, since its empty output matches nothing.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString pdfPageSize(const QString& path) {
    const QRegularExpression size(QStringLiteral("^Page size:\\s+(.*)$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = size.match(run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QVector<PdfPage> pdfPages(const QString& path) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // One alternation finds pages and words in document order. Groups 1 and 2 are filled for a
    // page, 3 to 7 for a word, so an empty group 1 marks a word.
    const QRegularExpression item(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "([^<]*)</word>"));
    QVector<PdfPage> pages;
    for (const QRegularExpressionMatch& match : item.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            pages.push_back(
                {QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), {}});
            continue;
        }
        // A word belongs to the page opened last, so back() below needs at least one page.
        if (pages.isEmpty()) {
            continue;
        }
        const QPointF topLeft(match.captured(3).toDouble(), match.captured(4).toDouble());
        const QPointF bottomRight(match.captured(5).toDouble(), match.captured(6).toDouble());
        // The number of pages collected so far is the 1-based number of the current page.
        pages.back().words.push_back({static_cast<int>(pages.size()),
                                      decodeEntities(match.captured(7)),
                                      QRectF(topLeft, bottomRight)});
    }
    return pages;
}

QVector<QImage> pdfPageImages(const QString& path, int dotsPerInch) {
    // The directory and its files go away on return, so the images have to be loaded before that.
    QTemporaryDir dir;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
         QString::number(dotsPerInch), path, dir.filePath(QStringLiteral("page"))});
    // page-1.png, ... or page-01.png, ...: as many digits as the last page's number has, so
    // the names sort in page order.
    QVector<QImage> images;
    const QDir folder(dir.path());
    for (const QString& name :
         folder.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name)) {
        // Gives callers one byte per pixel, whatever format the PNG was loaded in.
        images << QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
    }
    return images;
}

QStringList matchingLines(const QString& text, const QString& pattern) {
    const QRegularExpression line(QStringLiteral("^") + pattern + QStringLiteral("$"));
    QStringList found;
    // Works on a copy, leaving the caller's text as it is. Turning a form feed into a line break
    // can add an empty candidate: "A\n\fB" gives "A", "" and "B".
    for (const QString& candidate :
         QString(text).replace(QLatin1Char('\f'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
        if (line.match(candidate).hasMatch()) {
            found << candidate;
        }
    }
    return found;
}

}  // namespace ornak::testing
