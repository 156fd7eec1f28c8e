#pragma once
// Reads a PDF back as its reader would, through poppler's command-line tools: the text of a
// page or of all pages as laid out, the page count and size, and every word with its box.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ornak::testing {

struct PdfWord {
    int page = 0;  // 1 for the first
    QString text;
    QRectF box;  // in points, from the page's top left
};

struct PdfPage {
    QSizeF size;  // in points
    QVector<PdfWord> words;
};

// pdftotext -layout of every page, pages apart by a form feed. A tool that is missing or fails
// is a test failure, reported with its output; the result is then empty.
QString pdfText(const QString& path);
// The same, one text a page, the first page first.
QStringList pdfPageTexts(const QString& path);
// The number of pages, and pdfinfo's "Page size:" line ("612 x 792 pts (letter)").
int pdfPageCount(const QString& path);
QString pdfPageSize(const QString& path);
// Every page with its words, from pdftotext -bbox.
QVector<PdfPage> pdfPages(const QString& path);

// Every page rendered by pdftoppm at dotsPerInch, in grey, the first page first.
QVector<QImage> pdfPageImages(const QString& path, int dotsPerInch);

// The lines of text that match pattern (a regular expression matched against the whole line);
// a page's form feed is not part of its first line.
QStringList matchingLines(const QString& text, const QString& pattern);

}  // namespace ornak::testing
