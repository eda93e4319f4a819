#pragma once

#include "data/decimal.h"
#include "data/sqlrow.h"
#include "reports/stockmovementrequest.h"

class MovementClassifier;

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One row of the stock ledger. Receipt and issue figures are signed as
// shown (a red line negated); prices as stored.
struct LedgerRow
{
    enum class Kind {
        Opening,    // "期  初": the balance before the period
        Line,       // one document line
        Period,     // "本期": the period's sums and the net change
        Cumulative, // "累计": the closing balance
        Total,      // "合计": amounts summed over several materials
    };

    Kind kind = Kind::Line;
    int itemId = 0;
    QString materialNumber;
    QString materialName;
    QString billNo;
    QDate date;
    QString partner;
    QString note;
    QString receivingWarehouse;
    QString issuingWarehouse;
    Decimal receiptQuantity;
    Decimal receiptPrice;
    Decimal receiptAmount;
    Decimal issueQuantity;
    Decimal issuePrice;
    Decimal issueAmount;
    Decimal balanceQuantity;
    Decimal balanceAmount;
    // The document behind a line, for opening it.
    int tranType = 0;
    int interId = 0;
};

// The stock ledger of a material number range: per material an opening row,
// its lines in date order with the running balance, "本期" and "累计". A
// range that holds more than one material with movements gets one such block
// per material, in number order, and a last row "合计". One statement finds
// the range's materials, then one per material reads its opening balance
// and its lines in the period.
class StockLedgerBuilder
{
public:
    explicit StockLedgerBuilder(QSqlDatabase db);

    QList<LedgerRow> build(const StockMovementRequest &request) const;

private:
    struct Block;

    QList<Block> materials(const StockMovementRequest &request) const;
    static QString materialStatement(const MovementClassifier &classifier);
    void readMaterial(Block &block, const StockMovementRequest &request) const;
    QList<Block> blocks(const StockMovementRequest &request) const;
    static LedgerRow periodLine(const Sql::Row &row, const Block &block);
    static void appendBlock(Block &&block, QList<LedgerRow> &rows);

    QSqlDatabase m_db;
};
