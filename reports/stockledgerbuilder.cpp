#include "reports/stockledgerbuilder.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/movementclassifier.h"

#include <QMap>

struct StockLedgerBuilder::Block
{
    int itemId = 0;
    QString number;
    QString name;
    Decimal openingQuantity;
    Decimal openingAmount;
    QList<LedgerRow> lines; // balances not yet filled
};

namespace {

constexpr int TransferKind = 21;

} // namespace

StockLedgerBuilder::StockLedgerBuilder(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<StockLedgerBuilder::Block> StockLedgerBuilder::openingBalances(const StockMovementRequest &request) const
{
    // Driven by the materials of the range (CROSS JOIN keeps SQLite to that
    // order), so that one material reads only its own lines.
    const MovementClassifier classifier(request);
    const auto sum = [](const QString &condition, const QString &value, int places) {
        return QStringLiteral("ROUND(SUM(CASE WHEN %1 THEN %2 END), %3)").arg(condition, value).arg(places);
    };
    const QString text =
        QStringLiteral("SELECT m.FItemID, m.FNumber, m.FName, %1 AS rq, %2 AS ra, %3 AS iq, %4 AS ia "
                       "FROM ta_lb_wl m CROSS JOIN CK_StockBillEntry t1 "
                       "JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "WHERE t1.FItemID = m.FItemID AND %5 AND t.FDate < ? AND (%6 OR %7) GROUP BY m.FItemID, m.FNumber, m.FName")
            .arg(sum(classifier.receiptCondition(), MovementClassifier::signedQuantity(), 10),
                 sum(classifier.receiptCondition(), MovementClassifier::signedAmount(), 2),
                 sum(classifier.issueCondition(), MovementClassifier::signedQuantity(), 10),
                 sum(classifier.issueCondition(), MovementClassifier::signedAmount(), 2),
                 MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")), classifier.receiptCondition(),
                 classifier.issueCondition());
    QVariantList values = classifier.receiptValues() + classifier.receiptValues() + classifier.issueValues()
                          + classifier.issueValues() + MovementClassifier::materialRangeValues(request);
    values << request.start << classifier.receiptValues() << classifier.issueValues();

    QList<Block> blocks;
    for (const Sql::Row &row : Sql::rows(m_db, text, values)) {
        Block block;
        block.itemId = int(row.integer(QStringLiteral("FItemID")));
        block.number = row.text(QStringLiteral("FNumber"));
        block.name = row.text(QStringLiteral("FName"));
        // A transfer within every warehouse is on both sides: it leaves the balance alone.
        block.openingQuantity = row.decimalOrZero(QStringLiteral("rq")) - row.decimalOrZero(QStringLiteral("iq"));
        block.openingAmount = row.decimalOrZero(QStringLiteral("ra")) - row.decimalOrZero(QStringLiteral("ia"));
        blocks << block;
    }
    return blocks;
}

Sql::Rows StockLedgerBuilder::periodLines(const StockMovementRequest &request) const
{
    const MovementClassifier classifier(request);
    QVariantList values = classifier.sidesValues();
    values << request.start << request.end << MovementClassifier::materialRangeValues(request);
    values << classifier.receiptValues() << classifier.issueValues();
    const QString code = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("m.FNumber"));
    const QString text =
        QStringLiteral("SELECT t.FInterID, t.FTranType, t.FBillNo, t.FDate, t.FROB, t.FNote, p.FName AS partner, "
                       "m.FItemID, m.FNumber, m.FName, t1.FQty, t1.FPrice, t1.FAmount, %1 AS sides, "
                       "c.FName AS ckname, y.FName AS ykname "
                       "FROM ta_lb_wl m CROSS JOIN CK_StockBillEntry t1 "
                       "JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "LEFT JOIN ta_Item p ON p.FItemID = t.FSupplyID "
                       "LEFT JOIN ta_Item c ON c.FItemID = t.ckid "
                       "LEFT JOIN ta_Item y ON y.FItemID = t.ykid "
                       "WHERE t1.FItemID = m.FItemID AND t.FDate >= ? AND t.FDate <= ? AND %2 AND (%3 OR %4) "
                       "ORDER BY %5, m.FItemID, t.FDate, t.FInterID, t1.FEntryID")
            .arg(classifier.sidesExpression(), MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")),
                 classifier.receiptCondition(), classifier.issueCondition(), code);
    return Sql::rows(m_db, text, values);
}

QList<StockLedgerBuilder::Block> StockLedgerBuilder::blocks(const StockMovementRequest &request) const
{
    QMap<QString, Block> byNumber; // codes compare without regard to case, as the statements order them
    // A material's opening comes in one row per side.
    for (const Block &part : openingBalances(request)) {
        Block &block = byNumber[part.number.toLower() + QChar(0) + QString::number(part.itemId)];
        block.itemId = part.itemId;
        block.number = part.number;
        block.name = part.name;
        block.openingQuantity += part.openingQuantity;
        block.openingAmount += part.openingAmount;
    }

    for (const Sql::Row &row : periodLines(request)) {
        const int itemId = int(row.integer(QStringLiteral("FItemID")));
        const QString number = row.text(QStringLiteral("FNumber"));
        Block &block = byNumber[number.toLower() + QChar(0) + QString::number(itemId)];
        block.itemId = itemId;
        block.number = number;
        block.name = row.text(QStringLiteral("FName"));

        const int sides = int(row.integer(QStringLiteral("sides")));
        const bool red = row.integer(QStringLiteral("FROB")) != 1;
        const int kind = int(row.integer(QStringLiteral("FTranType")));
        const Decimal quantity = row.decimalOrZero(QStringLiteral("FQty"));
        const Decimal price = row.decimalOrZero(QStringLiteral("FPrice"));
        const Decimal amount = row.decimalOrZero(QStringLiteral("FAmount"));
        const Decimal sign(red ? -1 : 1);

        LedgerRow line;
        line.kind = LedgerRow::Kind::Line;
        line.itemId = itemId;
        line.materialNumber = block.number;
        line.materialName = block.name;
        line.billNo = row.text(QStringLiteral("FBillNo"));
        line.date = row.date(QStringLiteral("FDate"));
        line.partner = row.text(QStringLiteral("partner"));
        line.note = row.text(QStringLiteral("FNote"));
        line.tranType = kind;
        line.interId = int(row.integer(QStringLiteral("FInterID")));
        if (sides & MovementClassifier::Receipt) {
            line.receivingWarehouse = row.text(QStringLiteral("ckname"));
            line.receiptQuantity = quantity * sign;
            line.receiptPrice = price;
            line.receiptAmount = amount * sign;
        }
        if (sides & MovementClassifier::Issue) {
            line.issuingWarehouse = row.text(kind == TransferKind ? QStringLiteral("ykname") : QStringLiteral("ckname"));
            line.issueQuantity = quantity * sign;
            line.issuePrice = price;
            line.issueAmount = amount * sign;
        }
        block.lines << line;
    }
    return byNumber.values();
}

void StockLedgerBuilder::appendBlock(const Block &block, QList<LedgerRow> &rows)
{
    LedgerRow opening;
    opening.kind = LedgerRow::Kind::Opening;
    opening.itemId = block.itemId;
    opening.materialNumber = block.number;
    opening.materialName = block.name;
    opening.balanceQuantity = block.openingQuantity;
    opening.balanceAmount = block.openingAmount;
    rows << opening;

    LedgerRow period;
    period.kind = LedgerRow::Kind::Period;
    period.itemId = block.itemId;
    period.materialNumber = block.number;
    period.materialName = block.name;
    Decimal quantity = block.openingQuantity;
    Decimal amount = block.openingAmount;
    for (LedgerRow line : block.lines) {
        quantity += line.receiptQuantity - line.issueQuantity;
        amount += line.receiptAmount - line.issueAmount;
        line.balanceQuantity = quantity;
        line.balanceAmount = amount;
        period.receiptQuantity += line.receiptQuantity;
        period.receiptAmount += line.receiptAmount;
        period.issueQuantity += line.issueQuantity;
        period.issueAmount += line.issueAmount;
        rows << line;
    }
    period.balanceQuantity = quantity - block.openingQuantity;
    period.balanceAmount = amount - block.openingAmount;
    rows << period;

    LedgerRow cumulative = period;
    cumulative.kind = LedgerRow::Kind::Cumulative;
    cumulative.receiptQuantity = cumulative.receiptAmount = cumulative.issueQuantity = cumulative.issueAmount = Decimal();
    cumulative.balanceQuantity = quantity;
    cumulative.balanceAmount = amount;
    rows << cumulative;
}

QList<LedgerRow> StockLedgerBuilder::build(const StockMovementRequest &request) const
{
    QList<Block> materials = blocks(request);
    if (materials.isEmpty())
        materials << Block();

    QList<LedgerRow> rows;
    for (const Block &block : materials)
        appendBlock(block, rows);
    if (materials.size() == 1)
        return rows;

    LedgerRow total;
    total.kind = LedgerRow::Kind::Total;
    for (const LedgerRow &row : rows) {
        if (row.kind == LedgerRow::Kind::Period) {
            total.receiptAmount += row.receiptAmount;
            total.issueAmount += row.issueAmount;
        } else if (row.kind == LedgerRow::Kind::Cumulative) {
            total.balanceAmount += row.balanceAmount;
        }
    }
    rows << total;
    return rows;
}
