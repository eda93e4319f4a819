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

// The columns of a material's rows, read by position: a ledger reads many.
// Its first row is the opening (Part 0, with the net sums of the earlier
// lines in Quantity and Amount, NULL when there are none), then one row per
// line of the period (Part 1).
enum LineColumn {
    Part,
    Rob,
    Quantity,
    Amount,
    Sides,
    Date,
    InterId,
    TranType,
    Price,
    BillNo,
    Note,
    Partner,
    ReceivingName,
    IssuingName,
    EntryId,
};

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

// One statement per material, by its id: the same text for every range, so
// that PostgreSQL keeps one plan for it instead of planning every ledger
// afresh, as it does for a range of codes. The names come from subqueries,
// cheaper to plan than three more joins.
QString StockLedgerBuilder::materialStatement(const MovementClassifier &classifier)
{
    // A line counts +1 on the receiving side and -1 on the issuing side: a
    // transfer within every warehouse, on both, leaves the balance alone.
    const QString direction = QStringLiteral("((CASE WHEN %1 THEN 1 ELSE 0 END) - (CASE WHEN %2 THEN 1 ELSE 0 END))")
                                  .arg(classifier.receiptCondition(), classifier.issueCondition());
    const QString lines = QStringLiteral("FROM CK_StockBillEntry t1 JOIN CK_StockBill t ON t.FInterID = t1.FInterID "
                                         "WHERE t1.FItemID = ? AND (%1 OR %2) ")
                              .arg(classifier.receiptCondition(), classifier.issueCondition());
    return QStringLiteral("SELECT 0, NULL, SUM(%1 * %3), SUM(%2 * %3), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                          "NULL, NULL, NULL %4AND t.FDate < ? "
                          "UNION ALL "
                          "SELECT 1, t.FROB, t1.FQty, t1.FAmount, %5, t.FDate, t.FInterID, t.FTranType, t1.FPrice, t.FBillNo, "
                          "t.FNote, %6, %7, %8, t1.FEntryID %4AND t.FDate >= ? AND t.FDate <= ? "
                          "ORDER BY 1, 6, 7, 15")
        .arg(MovementClassifier::signedQuantity(), MovementClassifier::signedAmount(), direction, lines,
             classifier.sidesExpression(), nameOf(QStringLiteral("t.FSupplyID")), nameOf(QStringLiteral("t.ckid")),
             QStringLiteral("CASE WHEN t.FTranType = %1 THEN %2 END").arg(TransferKind).arg(nameOf(QStringLiteral("t.ykid"))));
}

void StockLedgerBuilder::readMaterial(Block &block, const StockMovementRequest &request) const
{
    const MovementClassifier classifier(request);
    const QVariantList direction = classifier.receiptValues() + classifier.issueValues();
    QVariantList values = direction + direction;
    values << block.itemId << direction << request.start;
    values << classifier.sidesValues() << block.itemId << direction << request.start << request.end;
    Sql::forEach(m_db, materialStatement(classifier), values, [&block](const Sql::Row &row) {
        if (row.integerAt(Part) == 1) {
            block.lines << periodLine(row, block);
            return;
        }
        block.hasHistory = !row.value(Quantity).isNull();
        block.openingQuantity = row.decimalOrZeroAt(Quantity).rounded(QuantityPlaces);
        block.openingAmount = row.decimalOrZeroAt(Amount).rounded(AmountPlaces);
    });
}

QList<StockLedgerBuilder::Block> StockLedgerBuilder::blocks(const StockMovementRequest &request) const
{
    QList<Block> moved;
    for (Block &block : materials(request)) {
        readMaterial(block, request);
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

void StockLedgerBuilder::appendBlock(Block &&block, QList<LedgerRow> &rows)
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
    for (LedgerRow &line : block.lines) {
        quantity += line.receiptQuantity - line.issueQuantity;
        amount += line.receiptAmount - line.issueAmount;
        line.balanceQuantity = quantity;
        line.balanceAmount = amount;
        period.receiptQuantity += line.receiptQuantity;
        period.receiptAmount += line.receiptAmount;
        period.issueQuantity += line.issueQuantity;
        period.issueAmount += line.issueAmount;
        rows << std::move(line);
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
    const qsizetype count = materials.size();
    qsizetype lines = 0;
    for (const Block &block : std::as_const(materials))
        lines += block.lines.size() + 3; // opening, 本期, 累计
    rows.reserve(lines + 1);
    for (Block &block : materials)
        appendBlock(std::move(block), rows);
    if (count == 1)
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
