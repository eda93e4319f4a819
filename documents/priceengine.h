#pragma once

#include "data/decimal.h"

#include <QSqlDatabase>
#include <QString>

// Suggests the unit price of a document line from the price source the
// kind's settings name: none, a column of a table, or (source 99) the
// material's costing method, whose moving weighted average is computed from
// every stored document of the warehouse. It keeps no state: every call
// reads the database afresh.
class PriceEngine
{
public:
    struct Suggestion
    {
        enum class Outcome {
            Price,       // `text` is the suggestion ("" when the source gives none)
            NoChange,    // the caller keeps its value (costing method other than the moving average)
            NoWarehouse, // moving average without a warehouse: the caller says "没有选择仓库！"
        };
        Outcome outcome = Outcome::NoChange;
        QString text;
    };

    explicit PriceEngine(QSqlDatabase db);

    // The line price (slly) and the sales issue's cost price (cbslly).
    // `warehouseId` 0 means no warehouse was chosen. A transfer passes its
    // issuing warehouse and, as `fallbackWarehouseId`, its receiving one: the
    // goods leave at the issuing warehouse's average, and only when that
    // warehouse has no stock movements of the material does the receiving
    // warehouse's average count. A kind without settings, a source missing
    // from the catalogue, or a catalogue row naming a table or column that
    // does not exist throws DatabaseError.
    Suggestion getprice(int kind, int itemId, int warehouseId, int fallbackWarehouseId = 0) const;
    Suggestion getcbprice(int kind, int itemId, int warehouseId, int fallbackWarehouseId = 0) const;

    // The moving weighted average of a material in a warehouse as exact
    // value over quantity; quantity zero gives none.
    struct Average
    {
        Decimal quantity;
        Decimal value;
        int movements = 0; // lines that moved the material in or out of the warehouse
    };
    Average movingAverage(int itemId, int warehouseId) const;

private:
    struct Source;

    Suggestion suggest(const QString &sourceColumn, int kind, int itemId, int warehouseId, int fallbackWarehouseId) const;
    // The value of the catalogue's column for the material; throws
    // DatabaseError when the catalogue names no real table and columns.
    QString lookUp(const Source &source, int itemId) const;
    Suggestion byCostingMethod(const QString &method, int itemId, int warehouseId, int fallbackWarehouseId) const;

    QSqlDatabase m_db;
};
