#pragma once

#include "data/decimal.h"
#include "data/sqlrow.h"
#include "reports/stockmovementrequest.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A quantity with its amount, both signed.
struct StockFigure
{
    Decimal quantity;
    Decimal amount;

    StockFigure &operator+=(const StockFigure &other)
    {
        quantity += other.quantity;
        amount += other.amount;
        return *this;
    }
    friend StockFigure operator+(StockFigure a, const StockFigure &b) { return a += b; }
    friend StockFigure operator-(StockFigure a, const StockFigure &b)
    {
        a.quantity -= b.quantity;
        a.amount -= b.amount;
        return a;
    }
    friend bool operator==(const StockFigure &, const StockFigure &) = default;
};

// One material of the receipt and issue report.
struct MaterialMovement
{
    int itemId = 0;
    QString number;
    QString name;
    QString unit;
    StockFigure receiptsBefore; // blfqry, blfamount
    StockFigure issuesBefore;   // bcfqry, bcfamount
    StockFigure receipts;       // lfqry, lfamount
    StockFigure issues;         // cfqry, cfamount

    StockFigure opening() const { return receiptsBefore - issuesBefore; }
    StockFigure closing() const { return opening() + receipts - issues; }
};

// A detail warehouse, as the per-warehouse analysis lists them.
struct AnalysisWarehouse
{
    int id = 0;
    QString number;
    QString name;
};

// Receipts or issues of the period per material and warehouse, over every
// warehouse whatever warehouse the report was built for.
struct WarehouseAnalysis
{
    QList<AnalysisWarehouse> warehouses; // by number
    QHash<int, QHash<int, StockFigure>> figures; // material id → warehouse id → figure

    StockFigure figure(int itemId, int warehouseId) const { return figures.value(itemId).value(warehouseId); }
};

// The receipt and issue report: per material, receipts and issues before a
// period and within it. Every material that stands on any document line and
// lies in the number range has a row, in number order, even without movements.
// One grouped statement per report, one more per analysis.
class ReceiptIssueBuilder
{
public:
    enum class Direction { Receipts, Issues };

    explicit ReceiptIssueBuilder(QSqlDatabase db);

    QList<MaterialMovement> build(const StockMovementRequest &request) const;
    WarehouseAnalysis analysis(const StockMovementRequest &request, Direction direction) const;

    // The warehouses the analysis spreads over: detail records by number.
    QList<AnalysisWarehouse> analysisWarehouses() const;

private:
    QSqlDatabase m_db;
};
