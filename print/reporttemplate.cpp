/*
 * Derives page geometry from a template page's setup and finds a page's band by type. The drawn
 * size, with orientation applied, feeds both the printable area and the renderer's page size.
 */
#include "print/reporttemplate.h"

#include <QPageSize>

QSizeF ReportTemplate::PageSetup::drawnSize() const
{
    // e.g. 210 × 297 in landscape is drawn 297 × 210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QRectF ReportTemplate::PageSetup::printableArea() const
{
    const QSizeF page = drawnSize();
    // With the default 10 mm margins on portrait A4 this gives 10, 10, 190 × 277.
    return QRectF(margins.left(), margins.top(), page.width() - margins.left() - margins.right(),
                  page.height() - margins.top() - margins.bottom());
}

QPageLayout ReportTemplate::PageSetup::pageLayout() const
{
    // The engine draws the margins itself: the printer gets the whole sheet.
    const QPageSize pageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

const ReportBand *ReportTemplate::Page::band(ReportBand::Type type) const
{
    // Returns the first band of the type; the non-const overload below does the same for editing.
    for (const ReportBand &candidate : bands) {
        if (candidate.type == type)
            return &candidate;
    }
    return nullptr;
}

ReportBand *ReportTemplate::Page::band(ReportBand::Type type)
{
    for (ReportBand &candidate : bands) {
        if (candidate.type == type)
            return &candidate;
    }
    return nullptr;
}
