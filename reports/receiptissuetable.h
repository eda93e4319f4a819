#pragma once

#include "reports/receiptissuebuilder.h"
#include "reports/reportgrid.h"

#include <QList>

// Lays the receipt and issue report out as a grid: three header rows, the
// material's number, name and unit, a pair of columns (数量, 金额) per figure
// of the report type, and the footer "合       计：" with every column summed.
// The per-warehouse analyses append two columns per warehouse. A zero
// figure is an empty cell. Each material row keeps its id and number out of
// sight for the drill-down.
class ReceiptIssueTable
{
public:
    enum Key { ItemIdKey = 0, NumberKey = 1 };

    static ReportGrid grid(const QList<MaterialMovement> &materials, int reportType);
    static void appendAnalysis(ReportGrid &grid, const WarehouseAnalysis &analysis,
                               ReceiptIssueBuilder::Direction direction);

    static QString footerText() { return QStringLiteral("合       计：                             "); }
    static QString analysisTitle(ReceiptIssueBuilder::Direction direction);

private:
    static void addPair(ReportGrid &grid, const QString &title, int titleRows);
};
