#pragma once
// Paper and pages of the commissioning report: the page size a locale's users expect, and the
// painting of a document page by page with a running header and "Page n of m" on every page.

#include <QFont>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace ornak {

// US Letter where the locale measures in US units, A4 everywhere else.
QPageSize reportPageSize(const QLocale& locale);
// Portrait, on reportPageSize(locale), with the report's margins.
QPageLayout reportPageLayout(const QLocale& locale);
// The report's margins in millimetres; a printer's own may only make them wider.
QMarginsF reportMarginsMillimetres();

// The texts repeated on every page.
struct PageDecoration {
    QString headerLeft;   // the report's title
    QString headerRight;  // what identifies the panel: address and fingerprint
    QString footerLeft;   // the site and the report's date
};

// The pages of one paint device (a QPdfWriter or QPrinter whose page layout is set): a header
// band, the document's body and a footer band within the device's margins.
class ReportPages {
public:
    explicit ReportPages(QPagedPaintDevice& device) : m_device(device) {}

    // Lays document out for the device, so that point sizes and lengths scale to its
    // resolution, in pages of the body's size; the header and footer take the document's
    // default font at a size of their own.
    void layOut(QTextDocument& document);

    // Paints every page of document, laid out by layOut, with painter active on the device.
    // Returns the number of pages, or 0 when the device refused a new page.
    int paint(QTextDocument& document, QPainter& painter, const PageDecoration& decoration) const;

private:
    QPagedPaintDevice& m_device;
    QFont m_font;  // of the header and footer
    QRectF m_page;
    QRectF m_header;
    QRectF m_footer;
    QRectF m_body;
};

}  // namespace ornak
