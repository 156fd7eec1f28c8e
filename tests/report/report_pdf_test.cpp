// The commissioning report written to PDF and read back with poppler as a reader would: every
// input once with its values, the panel's identity, numbered pages, literal user texts, the
// paper of the locale, nothing outside the margins, and the same report through a printer.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "pdf_reader.h"
#include "qstring_printer.h"
#include "report/report_data.h"
#include "report/report_output.h"
#include "sample_report.h"

namespace ornak {
namespace {

using testing::matchingLines;
using testing::pdfPageCount;
using testing::pdfPages;
using testing::pdfPageSize;
using testing::pdfPageTexts;
using testing::pdfText;
using testing::sampleConfig;
using testing::sampleContext;
using testing::sampleRow;

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);
const QLocale kAmerican(QLocale::English, QLocale::UnitedStates);

// The report's margins, 18 mm at the sides and 14 mm above and below, in points; words may
// touch them, within rounding.
constexpr double kSideMargin = 18 / 25.4 * 72;
constexpr double kTopMargin = 14 / 25.4 * 72;
constexpr double kTolerance = 0.5;

// A line of the inputs table for input n: its values in column order, apart by spaces.
QString rowPattern(int n) {
    QStringList escaped;
    for (const QString& value : sampleRow(n)) {
        escaped << QRegularExpression::escape(value);
    }
    return QStringLiteral("\\s*") + escaped.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*");
}
const QString kAnyRow = QStringLiteral("\\s*\\d+\\s+N[OC]\\s+(MANUAL|AUTO)\\s+.*");
const QString kTableHeader =
    QStringLiteral("\\s*Input\\s+Contact\\s+Reset\\s+Sounder\\s+Use\\s+Mode\\s+Delay \\(s\\)\\s*");

// A labelled line of the details tables: label, then value, as pdftotext lays them out.
QString detailPattern(const QString& label, const QString& value) {
    return QStringLiteral("\\s*") + QRegularExpression::escape(label) + QStringLiteral("\\s+") +
           QRegularExpression::escape(value) + QStringLiteral("\\s*");
}

// Pages are looked at in pixels at this resolution.
constexpr int kDotsPerInch = 36;

// Below a page's last line of text nothing is drawn until the footer's rule: a table row
// stretched down to the page's foot would show there as its shading and column rules.
void expectBlankBelowTheText(const QImage& image, const testing::PdfPage& page) {
    constexpr double kPixelsPerPoint = kDotsPerInch / 72.0;
    // A row's padding and rule below its text, and the rule above the footer's text.
    constexpr double kBelowText = 8;
    constexpr double kAboveFooter = 6;
    constexpr int kWhite = 250;
    double footerTop = page.size.height();
    for (const testing::PdfWord& word : page.words) {
        if (word.text == QStringLiteral("Page")) {
            footerTop = word.box.top();
        }
    }
    double textBottom = 0;
    for (const testing::PdfWord& word : page.words) {
        if (word.box.bottom() < footerTop) {
            textBottom = std::max(textBottom, word.box.bottom());
        }
    }
    ASSERT_FALSE(image.isNull());
    const int top = static_cast<int>((textBottom + kBelowText) * kPixelsPerPoint) + 1;
    const int bottom = static_cast<int>((footerTop - kAboveFooter) * kPixelsPerPoint) - 1;
    for (int y = top; y <= bottom; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < kWhite) {
                ADD_FAILURE() << "page " << page.words.value(0).page << ": drawn below the text at "
                              << x / kPixelsPerPoint << "," << y / kPixelsPerPoint << " pt";
                return;
            }
        }
    }
}

// The report's reading qualities that hold whatever it contains: each of the first inputCount
// sample rows exactly once (a row cut at a page's foot would be drawn on both pages), every
// page numbered, each page of rows under the table's header, the inputs' heading with the
// first row, the signatures on one page, every word inside the margins and blank paper
// below the last line of each page.
void expectWellLaidOut(const QString& path, int inputCount) {
    const int pageCount = pdfPageCount(path);
    ASSERT_GT(pageCount, 0);
    const QString all = pdfText(path);
    for (int n = 1; n <= inputCount; ++n) {
        EXPECT_EQ(matchingLines(all, rowPattern(n)).size(), 1) << "input " << n;
    }
    EXPECT_EQ(matchingLines(all, kAnyRow).size(), inputCount);

    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), pageCount);
    int signaturesPage = 0;
    for (int page = 1; page <= pageCount; ++page) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(page).toStdString());
        const QString& text = pages[page - 1];
        EXPECT_EQ(
            matchingLines(text, QStringLiteral(".*\\sPage %1 of %2\\s*").arg(page).arg(pageCount))
                .size(),
            1);
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QRegularExpression header(QStringLiteral("^") + kTableHeader + QStringLiteral("$"));
        const QRegularExpression row(QStringLiteral("^") + kAnyRow + QStringLiteral("$"));
        const auto firstRow = std::find_if(
            lines.begin(), lines.end(), [&](const QString& l) { return row.match(l).hasMatch(); });
        if (firstRow != lines.end()) {
            const auto firstHeader =
                std::find_if(lines.begin(), lines.end(),
                             [&](const QString& l) { return header.match(l).hasMatch(); });
            EXPECT_LT(firstHeader, firstRow) << "rows without the table's header";
        }
        if (!matchingLines(text, QStringLiteral("\\s*Inputs 1 to \\d+\\s*")).isEmpty()) {
            EXPECT_EQ(matchingLines(text, rowPattern(1)).size(), 1)
                << "the inputs' heading without its first row";
        }
        if (!matchingLines(text, QStringLiteral("\\s*Signatures\\s*")).isEmpty()) {
            signaturesPage = page;
            EXPECT_EQ(matchingLines(text, QStringLiteral("\\s*Signature\\s+Signature\\s*")).size(),
                      1)
                << "the signatures split from their heading";
        }
    }
    EXPECT_GT(signaturesPage, 0);

    const QVector<testing::PdfPage> boxes = pdfPages(path);
    const QVector<QImage> images = testing::pdfPageImages(path, kDotsPerInch);
    ASSERT_EQ(boxes.size(), pageCount);
    ASSERT_EQ(images.size(), pageCount);
    for (int index = 0; index < pageCount; ++index) {
        const testing::PdfPage& page = boxes[index];
        expectBlankBelowTheText(images[index], page);
        const QRectF inside(kSideMargin - kTolerance, kTopMargin - kTolerance,
                            page.size.width() - 2 * kSideMargin + 2 * kTolerance,
                            page.size.height() - 2 * kTopMargin + 2 * kTolerance);
        for (const testing::PdfWord& word : page.words) {
            EXPECT_TRUE(inside.contains(word.box))
                << "page " << word.page << ": \"" << word.text.toStdString() << "\" at "
                << word.box.left() << "," << word.box.top() << " - " << word.box.right() << ","
                << word.box.bottom();
        }
    }
}

class ReportPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        s_full = write(buildReportData(sampleConfig(64), sampleContext(), kBritish),
                       QStringLiteral("sixty-four.pdf"), kBritish);
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static QString write(const ReportData& data, const QString& name, const QLocale& locale) {
        const QString path = s_dir->filePath(name);
        const ReportOutcome outcome = exportReportPdf(data, path, locale);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(outcome.pageCount, pdfPageCount(path));
        return path;
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static QString s_full;
};

std::unique_ptr<QTemporaryDir> ReportPdfTest::s_dir;
QString ReportPdfTest::s_full;

TEST_F(ReportPdfTest, SixtyFourInputsOnNumberedPagesWithThePanelsIdentity) {
    expectWellLaidOut(s_full, 64);
    EXPECT_GE(pdfPageCount(s_full), 2);

    const QString text = pdfText(s_full);
    struct Detail {
        const char* label;
        const char* value;
    };
    // clang-format off
    const Detail details[] = {
        {"Panel address", "117"},
        {"Point count", "64"},
        {"Fingerprint", "1A2B"},
        {"Last verified write", "2026-03-14 09:20: read back and verified (Fingerprint 1A2B.)"},
        {"Report date", "2026-03-14 09:26"},
        {"Flash rate", "625 ms"},
        {"Auto-acknowledge", "On"},
        {"Auto-acknowledge time", "15 seconds"},
        {"Ringback", "Off"},
        {"Ringback time", "30 minutes"},
    };
    // clang-format on
    for (const Detail& d : details) {
        SCOPED_TRACE(d.label);
        EXPECT_EQ(matchingLines(text, detailPattern(d.label, d.value)).size(), 1);
    }
    EXPECT_EQ(matchingLines(text, QStringLiteral("\\s*Inputs 1 to 64\\s*")).size(), 1);

    // Every page carries the panel's identity, so a loose page is still known.
    const int pageCount = pdfPageCount(s_full);
    EXPECT_EQ(matchingLines(text, QStringLiteral("ORNAK-01 Commissioning Report\\s+Panel address "
                                                 "117 \u00b7 Fingerprint 1A2B\\s*"))
                  .size(),
              pageCount);
}

TEST_F(ReportPdfTest, UserTextsAreShownLiterallyNeverAsMarkup) {
    const QString text = pdfText(s_full);
    EXPECT_EQ(matchingLines(text, detailPattern("Site", "<b>A&B</b> Refinery, Unit 4")).size(), 1);
    EXPECT_EQ(matchingLines(text, detailPattern("Engineer", "J. O'Neil &amp; <i>Sons</i>")).size(),
              1);
    EXPECT_EQ(matchingLines(
                  text, detailPattern("Configuration file", "/plants/unit4/<annunciator>.ornak"))
                  .size(),
              1);
    EXPECT_EQ(matchingLines(text, QStringLiteral("Site: <b>A&B</b> Refinery, Unit 4 \u00b7 "
                                                 "2026-03-14 09:26\\s+Page \\d of \\d\\s*"))
                  .size(),
              pdfPageCount(s_full));
}

TEST_F(ReportPdfTest, SixteenPointsListOnlyInputsOneToSixteen) {
    const QString path = write(buildReportData(sampleConfig(16), sampleContext(), kBritish),
                               QStringLiteral("sixteen.pdf"), kBritish);
    expectWellLaidOut(path, 16);
    EXPECT_EQ(matchingLines(pdfText(path), QStringLiteral("\\s*Inputs 1 to 16\\s*")).size(), 1);
}

TEST_F(ReportPdfTest, PaperFromTheLocale) {
    struct Case {
        const char* name;
        QLocale locale;
        const char* pageSize;
    };
    // clang-format off
    const Case cases[] = {
        {"United States", kAmerican,                                    "612 x 792 pts (letter)"},
        {"Britain",       kBritish,                                     "595 x 842 pts (A4)"},
        {"Germany",       QLocale(QLocale::German, QLocale::Germany),   "595 x 842 pts (A4)"},
        {"Japan",         QLocale(QLocale::Japanese, QLocale::Japan),   "595 x 842 pts (A4)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(buildReportData(sampleConfig(64), sampleContext(), c.locale),
                                   QStringLiteral("%1.pdf").arg(c.name), c.locale);
        EXPECT_EQ(pdfPageSize(path), c.pageSize);
    }
    // On Letter, shorter than A4, the table's pages break elsewhere: laid out as well.
    expectWellLaidOut(s_dir->filePath("United States.pdf"), 64);
}

// Whatever stands above the inputs moves where their pages break and where the signatures
// fall: the layout must hold at every offset, through a whole page.
TEST_F(ReportPdfTest, PagesBreakCleanlyWhereverTheTableAndSignaturesFall) {
    constexpr int kMostSiteLines = 60;
    constexpr int kStep = 3;
    for (int lines = 0; lines <= kMostSiteLines; lines += kStep) {
        SCOPED_TRACE(QStringLiteral("%1 lines of site").arg(lines).toStdString());
        ReportContext context = sampleContext();
        QStringList site;
        for (int line = 1; line <= lines; ++line) {
            site << QStringLiteral("Annex %1").arg(line);
        }
        context.site = site.join(QLatin1Char('\n'));
        const QString path = write(buildReportData(sampleConfig(64), context, kBritish),
                                   QStringLiteral("offset-%1.pdf").arg(lines), kBritish);
        expectWellLaidOut(path, 64);
    }
}

TEST_F(ReportPdfTest, LongTextsWrapInsideTheMargins) {
    ReportContext context = sampleContext();
    context.site =
        QStringLiteral("Northern Gas Processing Terminal, Compressor Station 7, ") +
        QStringLiteral("Building 12 Control Room, Annunciator Cabinet West ").repeated(3);
    const QString longName = QStringLiteral("/srv/plants/") +
                             QStringLiteral("annunciator_configuration_").repeated(8) +
                             QStringLiteral("final.ornak");
    context.fileName = longName;
    context.fingerprint = QStringLiteral("none: the ringback is on and selects no time");
    const QString path = write(buildReportData(sampleConfig(24), context, kBritish),
                               QStringLiteral("long.pdf"), kBritish);
    expectWellLaidOut(path, 24);

    const QRegularExpression space(QStringLiteral("\\s"));
    const QString joined = pdfPageTexts(path).value(0).remove(space);
    EXPECT_TRUE(joined.contains(longName)) << "the file name is cut";
    EXPECT_TRUE(joined.contains(QString(context.site).remove(space))) << "the site is cut";
}

TEST_F(ReportPdfTest, PrintsTheSameReportToAPrinterWithinItsMargins) {
    const ReportData data = buildReportData(sampleConfig(64), sampleContext(), kAmerican);
    const QString exported = write(data, QStringLiteral("exported.pdf"), kAmerican);

    struct Case {
        const char* name;
        double printerMarginMm;
        double leftmostPoints;  // where the text begins: the wider of the two margins
    };
    const Case cases[] = {{"printer without margins", 0, kSideMargin},
                          {"printer with wide margins", 30, 30 / 25.4 * 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = s_dir->filePath(QStringLiteral("%1.pdf").arg(c.name));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        prepareReportPrinter(printer, kAmerican);
        printer.setPageMargins(
            QMarginsF(c.printerMarginMm, c.printerMarginMm, c.printerMarginMm, c.printerMarginMm),
            QPageLayout::Millimeter);
        const ReportOutcome outcome = printReport(data, printer);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(outcome.pageCount, pdfPageCount(path));
        EXPECT_EQ(pdfPageSize(path), "612 x 792 pts (letter)");

        double leftmost = 1e9;
        for (const testing::PdfPage& page : pdfPages(path)) {
            for (const testing::PdfWord& word : page.words) {
                leftmost = std::min(leftmost, word.box.left());
            }
        }
        EXPECT_NEAR(leftmost, c.leftmostPoints, kTolerance);
        if (c.printerMarginMm == 0) {
            EXPECT_EQ(pdfText(path), pdfText(exported));
        } else {
            expectWellLaidOut(path, 64);
        }
    }
}

TEST_F(ReportPdfTest, AFileThatCannotBeWrittenIsAnErrorAndNothingIsLeft) {
    const ReportData data = buildReportData(sampleConfig(16), sampleContext(), kBritish);
    QDir(s_dir->path()).mkdir(QStringLiteral("a folder"));
    const QString cases[] = {s_dir->filePath(QStringLiteral("no such folder/report.pdf")),
                             s_dir->filePath(QStringLiteral("a folder"))};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const ReportOutcome outcome = exportReportPdf(data, path, kBritish);
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.pageCount, 0);
        EXPECT_TRUE(outcome.error.contains(QDir::toNativeSeparators(path)))
            << outcome.error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(cases[0]));
    EXPECT_TRUE(QDir(cases[1]).isEmpty());

    // An earlier report of the same name is replaced by the whole new one.
    const QString earlier = s_dir->filePath(QStringLiteral("earlier.pdf"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an earlier report");
    file.close();
    EXPECT_TRUE(exportReportPdf(data, earlier, kBritish).ok());
    EXPECT_EQ(matchingLines(pdfText(earlier), rowPattern(16)).size(), 1);
}

}  // namespace
}  // namespace ornak
