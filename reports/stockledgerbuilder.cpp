#include "reports/stockledgerbuilder.h"

#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "reports/movementclassifier.h"


struct StockLedgerBuilder::Block
{
    int itemId = 0;
    QString number;
    QString name;
    Decimal openingQuantity;
    Decimal openingAmount;
    bool hasHistory = false; // lines before the period
    QList<LedgerRow> lines;  // balances not yet filled
};

namespace {

constexpr int TransferKind = 21;
// Quantities are kept to four places, amounts to two. SQLite adds in binary
// floating point: a sum read back by its shortest digits and rounded to its
// places is the exact decimal, as PostgreSQL's NUMERIC sum is.
constexpr int QuantityPlaces = 4;
constexpr int AmountPlaces = 2;

// The columns of the period's lines, read by position: a ledger reads many.
enum LineColumn { Rob, Quantity, Amount, Sides, Date, InterId, TranType, Price, BillNo, Note, Partner, ReceivingName, IssuingName };

QString nameOf(const QString &id)
{
    return QStringLiteral("(SELECT n.FName FROM ta_Item n WHERE n.FItemID = %1)").arg(id);
}

} // namespace

StockLedgerBuilder::StockLedgerBuilder(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<StockLedgerBuilder::Block> StockLedgerBuilder::materials(const StockMovementRequest &request) const
{
    const QString text = QStringLiteral("SELECT m.FItemID, m.FNumber, m.FName FROM ta_lb_wl m WHERE %1 ORDER BY %2, m.FItemID")
                             .arg(MovementClassifier::materialRange(m_db, QStringLiteral("m.FNumber")),
                                  SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("m.FNumber")));
    QList<Block> blocks;
    for (const Sql::Row &row : Sql::rows(m_db, text, MovementClassifier::materialRangeValues(request))) {
        Block block;
        block.itemId = int(row.integer(QStringLiteral("FItemID")));
        block.number = row.text(QStringLiteral("FNumber"));
        block.name = row.text(QStringLiteral("FName"));
        blocks << block;
    }
    return blocks;
}

// The statements below take one material by its id: the same text for every
// range, so that PostgreSQL keeps one plan for each instead of planning every
// ledger afresh, as it does for a range of codes.
void StockLedgerBuilder::readOpening(Block &block, const StockMovementRequest &request) const
{
    const MovementClassifier classifier(request);
    const auto sum = [](const QString &condition, const QString &value) {
        return QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condition, value);
    };
    const QString text =
        QStringLiteral("SELECT COUNT(*), %1, %2, %3, %4 FROM CK_StockBillEntry t1 "
                       "JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "WHERE t1.FItemID = ? AND t.FDate < ? AND (%5 OR %6)")
            .arg(sum(classifier.receiptCondition(), MovementClassifier::signedQuantity()),
                 sum(classifier.receiptCondition(), MovementClassifier::signedAmount()),
                 sum(classifier.issueCondition(), MovementClassifier::signedQuantity()),
                 sum(classifier.issueCondition(), MovementClassifier::signedAmount()), classifier.receiptCondition(),
                 classifier.issueCondition());
    QVariantList values = classifier.receiptValues() + classifier.receiptValues() + classifier.issueValues()
                          + classifier.issueValues();
    values << block.itemId << request.start << classifier.receiptValues() << classifier.issueValues();

    const Sql::Row row = Sql::rows(m_db, text, values).value(0);
    block.hasHistory = row.integerAt(0) > 0;
    // A transfer within every warehouse is on both sides: it leaves the balance alone.
    block.openingQuantity =
        row.decimalOrZeroAt(1).rounded(QuantityPlaces) - row.decimalOrZeroAt(3).rounded(QuantityPlaces);
    block.openingAmount = row.decimalOrZeroAt(2).rounded(AmountPlaces) - row.decimalOrZeroAt(4).rounded(AmountPlaces);
}

void StockLedgerBuilder::readPeriod(Block &block, const StockMovementRequest &request) const
{
    // The names come from subqueries, cheaper to plan than three more joins.
    const MovementClassifier classifier(request);
    const QString text =
        QStringLiteral("SELECT t.FROB, t1.FQty, t1.FAmount, %1, t.FDate, t.FInterID, t.FTranType, t1.FPrice, t.FBillNo, "
                       "t.FNote, %2, %3, %4 "
                       "FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                       "WHERE t1.FItemID = ? AND t.FDate >= ? AND t.FDate <= ? AND (%5 OR %6) "
                       "ORDER BY t.FDate, t.FInterID, t1.FEntryID")
            .arg(classifier.sidesExpression(), nameOf(QStringLiteral("t.FSupplyID")), nameOf(QStringLiteral("t.ckid")),
                 nameOf(QStringLiteral("t.ykid")), classifier.receiptCondition(), classifier.issueCondition());
    QVariantList values = classifier.sidesValues();
    values << block.itemId << request.start << request.end << classifier.receiptValues() << classifier.issueValues();
    Sql::forEach(m_db, text, values, [&block](const Sql::Row &row) { block.lines << periodLine(row, block); });
}

QList<StockLedgerBuilder::Block> StockLedgerBuilder::blocks(const StockMovementRequest &request) const
{
    QList<Block> moved;
    for (Block &block : materials(request)) {
        readOpening(block, request);
        readPeriod(block, request);
        if (block.hasHistory || !block.lines.isEmpty())
            moved << block;
    }
    return moved;
}

LedgerRow StockLedgerBuilder::periodLine(const Sql::Row &row, const Block &block)
{
    const int sides = int(row.integerAt(Sides));
    const int kind = int(row.integerAt(TranType));
    Decimal quantity = row.decimalOrZeroAt(Quantity);
    Decimal amount = row.decimalOrZeroAt(Amount);
    if (row.integerAt(Rob) != 1) {
        quantity = -quantity;
        amount = -amount;
    }
    const Decimal price = row.decimalOrZeroAt(Price);

    LedgerRow line;
    line.kind = LedgerRow::Kind::Line;
    line.itemId = block.itemId;
    line.materialNumber = block.number;
    line.materialName = block.name;
    line.billNo = row.textAt(BillNo);
    line.date = row.dateAt(Date);
    line.partner = row.textAt(Partner);
    line.note = row.textAt(Note);
    line.tranType = kind;
    line.interId = int(row.integerAt(InterId));
    if (sides & MovementClassifier::Receipt) {
        line.receivingWarehouse = row.textAt(ReceivingName);
        line.receiptQuantity = quantity;
        line.receiptPrice = price;
        line.receiptAmount = amount;
    }
    if (sides & MovementClassifier::Issue) {
        line.issuingWarehouse = row.textAt(kind == TransferKind ? IssuingName : ReceivingName);
        line.issueQuantity = quantity;
        line.issuePrice = price;
        line.issueAmount = amount;
    }
    return line;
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
