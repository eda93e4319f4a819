#pragma once

#include "reports/reportgrid.h"

#include <QString>

// Writes a report grid as a real spreadsheet (.xlsx) through the export of
// the queries: the title lines, the header rows with their merged cells,
// every row with its colour (subtotals and totals included) and the footer;
// hidden columns are left out, as the grid shows it. Numbers are number
// cells with two places, codes and names text, a number of more than 15
// significant digits its exact text.
namespace ReportExport {

// False, with the clerk's sentence in `failure`, when the file could not be written.
bool write(const QString &path, const ReportGrid &grid, QString *failure = nullptr);

} // namespace ReportExport
