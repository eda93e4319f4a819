#pragma once

#include "print/reporttemplate.h"

#include <QList>

// Where the designer shows each band of a template page: as the first sheet
// prints it, so that a scanned form behind the page lines up with what is
// printed. The master data band is followed by greyed copies for the
// further rows a sheet holds; the page footer sits at the foot of the
// printable area. Millimetres from the sheet's top left corner.
class DesignerLayout
{
public:
    struct Placement
    {
        int band = 0;        // index into the page's bands
        double top = 0;      // where the band itself is drawn
        double height = 0;
        int repeats = 0;     // master data: copies drawn under it
    };

    explicit DesignerLayout(const ReportTemplate::Page &page);

    const QList<Placement> &placements() const { return m_placements; }
    // -1 when the page has no such band.
    double bandTop(int band) const;
    double bandLeft() const { return m_left; }
    double bandWidth() const { return m_width; }
    // The band whose own area holds `y` (not its greyed copies), or -1.
    int bandAt(double y) const;
    // The band under `y` or, between bands, the nearest one above it; -1 before the first.
    int bandAtOrAbove(double y) const;

private:
    QList<Placement> m_placements;
    double m_left = 0;
    double m_width = 0;
};
