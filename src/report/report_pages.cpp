// Lays the report out on the paper and paints it page by page, each with a header and a footer
// drawn outside the document's body, so the page number can say how many pages there are.

#include "report/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTextDocument>

namespace ornak {

namespace {

// These four go into the page layout in the order left, top, right, bottom that QMarginsF takes.
// The header and footer bands are not part of them: layOut takes the bands off the area the device
// reports, so a taller band shortens the body and leaves the margins alone.
constexpr qreal kMarginLeftMm = 18;
constexpr qreal kMarginTopMm = 14;
constexpr qreal kMarginRightMm = 18;
constexpr qreal kMarginBottomMm = 14;
constexpr qreal kDecorationPointSize = 8;
// Between the header's text and its rule, and between the rule and the body, in points; the
// footer mirrors it.
constexpr qreal kRuleGapPoints = 3;
constexpr qreal kBodyGapPoints = 10;
constexpr qreal kRuleWidthPoints = 0.5;
constexpr qreal kPointsPerInch = 72;

// A header's or footer's text on its one line: line and paragraph breaks become spaces.
QString oneLine(QString text) {
    // Each character is replaced on its own, so a "\r\n" pair leaves two spaces.
    for (const QChar breaking : {QChar(u'\n'), QChar(u'\r'), QChar(u'\t'),
                                 QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        text.replace(breaking, QLatin1Char(' '));
    }
    return text;
}

qreal pixelsPerPoint(const QPaintDevice& device) {
    return device.logicalDpiY() / kPointsPerInch;
}

}  // namespace

QPageSize reportPageSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QMarginsF reportMarginsMillimetres() {
    return QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm);
}

QPageLayout reportPageLayout(const QLocale& locale) {
    return QPageLayout(reportPageSize(locale), QPageLayout::Portrait, reportMarginsMillimetres(),
                       QPageLayout::Millimeter);
}

// Must run before paint, which reads the font and rectangles set here and the page count that
// follows from the page size.
void ReportPages::layOut(QTextDocument& document) {
    m_font = document.defaultFont();
    m_font.setPointSizeF(kDecorationPointSize);
    const qreal textHeight = QFontMetricsF(m_font, &m_device).height();
    // One line of text plus 3 + 10 points, about 217 pixels at 1200 dpi. The body loses this
    // height twice, once at the top and once at the bottom.
    const qreal band = textHeight + (kRuleGapPoints + kBodyGapPoints) * pixelsPerPoint(m_device);
    m_page = QRectF(0, 0, m_device.width(), m_device.height());
    m_header = QRectF(0, 0, m_page.width(), textHeight);
    m_footer = QRectF(0, m_page.height() - textHeight, m_page.width(), textHeight);
    m_body = QRectF(0, band, m_page.width(), m_page.height() - 2 * band);

    // The device is set before the page size, so that the layout the new size brings about already
    // measures text at the device's resolution.
    document.documentLayout()->setPaintDevice(&m_device);
    document.setPageSize(m_body.size());
}

int ReportPages::paint(QTextDocument& document, QPainter& painter,
                       const PageDecoration& decoration) const {
    const int pageCount = document.pageCount();
    const qreal perPoint = pixelsPerPoint(m_device);
    const QFontMetricsF metrics(m_font, &m_device);
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold, &m_device);
    const qreal gap = metrics.averageCharWidth() * 3;
    const QString title = oneLine(decoration.headerLeft);
    // Only the right-hand text gives way. The title is measured in bold, as it is drawn: with a
    // header 1000 wide, a title of 300 and a gap of 30, the identity is cut to 670.
    const QString identity =
        metrics.elidedText(oneLine(decoration.headerRight), Qt::ElideRight,
                           m_header.width() - boldMetrics.horizontalAdvance(title) - gap);
    const qreal headerRule = m_header.bottom() + kRuleGapPoints * perPoint;
    const qreal footerRule = m_footer.top() - kRuleGapPoints * perPoint;

    for (int page = 0; page < pageCount; ++page) {
        // An active painter is already on the first page, so a new one is asked for only from the
        // second on.
        if (page > 0 && !m_device.newPage()) {
            return 0;
        }
        painter.save();
        painter.setPen(QPen(Qt::black, kRuleWidthPoints * perPoint));
        painter.setFont(bold);
        painter.drawText(m_header, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.setFont(m_font);
        painter.drawText(m_header, Qt::AlignRight | Qt::AlignVCenter, identity);
        painter.drawLine(QPointF(0, headerRule), QPointF(m_page.width(), headerRule));

        painter.drawLine(QPointF(0, footerRule), QPointF(m_page.width(), footerRule));
        const QString number = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount);
        painter.drawText(m_footer, Qt::AlignRight | Qt::AlignVCenter, number);
        painter.drawText(
            m_footer, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(oneLine(decoration.footerLeft), Qt::ElideMiddle,
                               m_footer.width() - metrics.horizontalAdvance(number) - gap));
        painter.restore();

        // The document's page as a window onto its one long layout.
        painter.save();
        // With a body 1000 high that starts at 100, page index 2 has top 2000 and is shifted by
        // 100 - 2000 = -1900, so layout height 2000 lands at 100. The clip is set after the shift
        // and is therefore in the document's coordinates; it keeps neighbouring pages out of the
        // bands.
        const qreal top = page * m_body.height();
        painter.translate(m_body.left(), m_body.top() - top);
        const QRectF view(0, top, m_body.width(), m_body.height());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text without a colour of its own takes the palette's, which a dark desktop theme could
        // make light on white paper.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return pageCount;
}

}  // namespace ornak
