#pragma once

#include "print/gridprint.h"

#include <QList>

struct ReportGrid;

// A built report as the print engine lays a grid out: the visible columns
// (a caption of several header rows reads top to bottom, "期初 数量"), the
// rows as the grid shows them, the report's title and range in the page
// header. `widths` are the grid's column widths on screen, by column.
class ReportGridPrint
{
public:
    static GridPrint make(const ReportGrid &grid, const QList<int> &widths, const QString &title,
                          const QString &rangeText);
    // The printed caption of one column.
    static QString caption(const ReportGrid &grid, int column);
};
