/*
 * Lays out the bands of a template page down the printable area, grouped in ReportBand::allTypes
 * order and, within a type, in page order. Each band gets one placement, and the lookups map a
 * band index or a vertical position back to a band.
 */
#include "print/designerlayout.h"

DesignerLayout::DesignerLayout(const ReportTemplate::Page &page)
{
    const QRectF area = page.setup.printableArea();
    m_left = area.left();
    m_width = area.width();
    double y = area.top();
    // The outer loop runs over types, so the vertical order follows type order rather than the
    // order of the band list.
    for (const ReportBand::Type type : ReportBand::allTypes()) {
        for (int i = 0; i < page.bands.size(); ++i) {
            const ReportBand &band = page.bands.at(i);
            if (band.type != type)
                continue;
            Placement placement;
            placement.band = i;
            placement.height = band.height;
            if (type == ReportBand::Type::PageFooter) {
                // The page footer does not advance y. It sits at the bottom unless the bands above
                // already reach past that point: with bottom 280 and height 20, y 100 gives 260,
                // but y 270 gives 270.
                placement.top = std::max(y, area.bottom() - band.height);
            } else {
                placement.top = y;
                if (type == ReportBand::Type::MasterData && band.maxRows > 1)
                    placement.repeats = band.maxRows - 1;
                y += band.height * (1 + placement.repeats);
            }
            m_placements.append(placement);
        }
    }
}

double DesignerLayout::bandTop(int band) const
{
    for (const Placement &placement : m_placements) {
        if (placement.band == band)
            return placement.top;
    }
    return -1;
}

int DesignerLayout::bandAt(double y) const
{
    // Later bands win: the page footer is drawn over whatever runs into it.
    for (auto it = m_placements.crbegin(); it != m_placements.crend(); ++it) {
        if (y >= it->top && y < it->top + it->height)
            return it->band;
    }
    return -1;
}

int DesignerLayout::bandAtOrAbove(double y) const
{
    int found = -1;
    // Keeps the last placement, in list order, whose top is at or above y.
    for (const Placement &placement : m_placements) {
        if (placement.top <= y)
            found = placement.band;
    }
    return found;
}
