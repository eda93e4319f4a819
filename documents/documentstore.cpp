#include "documents/documentstore.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/keyallocator.h"
#include "data/numbertext.h"
#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "documents/codelookup.h"

namespace {

const QString Bills = QStringLiteral("CK_StockBill");
const QString Lines = QStringLiteral("CK_StockBillEntry");
constexpr int SequenceDigits = 7;

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

// Locks a stored header for the rest of the transaction, so that two
// stations rewriting or deleting one document take turns and each sees the
// other's lines. SQLite's write lock, taken when the transaction began,
// already does this.
bool lockDocument(const QSqlDatabase &db, int documentId)
{
    const QString lock = isSqlite(db) ? QString() : QStringLiteral(" FOR UPDATE");
    return Sql::exists(db, QStringLiteral("SELECT FInterID FROM CK_StockBill WHERE FInterID = ?") + lock, {documentId});
}

[[noreturn]] void documentGone()
{
    throw DatabaseError(QStringLiteral("这张单据已经不存在，可能已被其他人删除。"));
}

// A number cell as it goes to the database: NULL when empty.
QVariant numberOf(const QString &text)
{
    const Decimal::Parsed parsed = Decimal::parseInput(text);
    if (parsed.empty)
        return QVariant();
    if (!parsed.value)
        throw DatabaseError(parsed.error);
    return QVariant::fromValue(*parsed.value);
}

QString textOf(const QVariant &value)
{
    const std::optional<Decimal> number = Decimal::fromSql(value);
    return number ? NumberText::plain(*number) : QString();
}

// The ids the header's codes name, resolved inside the write's transaction;
// a code that names nothing gives 0.
struct HeaderIds
{
    int partner = 0;
    int warehouse = 0;
    int issuingWarehouse = 0;
    int department = 0;
    int staff = 0;
    int type = 0;
    int way = 0;
};

HeaderIds resolve(const QSqlDatabase &db, const DocumentKind &kind, const DocumentDraft &draft)
{
    const CodeLookup lookup(db);
    const auto master = [&lookup](const QString &table, const QString &code) {
        const std::optional<CodeLookup::Record> record = lookup.master(table, code.trimmed());
        return record ? record->itemId : 0;
    };
    const auto type = [&lookup](int list, const QString &code) {
        const std::optional<CodeLookup::Record> record = lookup.businessType(list, code.trimmed());
        return record ? record->itemId : 0;
    };
    HeaderIds ids;
    if (kind.partner)
        ids.partner = master(kind.partner->table, draft.partnerCode);
    ids.warehouse = master(kind.warehouse.table, draft.warehouseCode);
    if (kind.issuingWarehouse)
        ids.issuingWarehouse = master(kind.issuingWarehouse->table, draft.issuingWarehouseCode);
    ids.department = master(QStringLiteral("ta_lb_bm"), draft.departmentCode);
    ids.staff = master(QStringLiteral("ta_lb_zy"), draft.staffCode);
    if (kind.type)
        ids.type = type(kind.type->list, draft.typeCode);
    if (kind.way)
        ids.way = type(kind.way->list, draft.wayCode);
    return ids;
}

// The header columns a save and a rewrite both write.
Sql::Fields headerFields(const DocumentKind &kind, const DocumentDraft &draft, const HeaderIds &ids, int lineCount)
{
    return {
        {QStringLiteral("FROB"), kind.hasColour ? (draft.rob < 0 ? -1 : 1) : 1},
        {QStringLiteral("FSupplyID"), ids.partner},
        {QStringLiteral("FDate"), draft.date},
        {QStringLiteral("FNote"), kind.hasNote ? QVariant(draft.note) : QVariant()},
        {QStringLiteral("ckid"), ids.warehouse},
        {QStringLiteral("ykid"), ids.issuingWarehouse},
        {QStringLiteral("FDeptID"), ids.department},
        {QStringLiteral("FEmpID"), ids.staff},
        {QStringLiteral("xslx"), ids.type},
        {QStringLiteral("xsfs"), ids.way},
        {QStringLiteral("FEntryCount"), lineCount},
    };
}

void insertLines(const QSqlDatabase &db, int documentId, const DocumentDraft &draft)
{
    const int last = draft.lastFilledLine();
    if (last == 0)
        return;
    PreparedStatement insert(db, QStringLiteral("INSERT INTO CK_StockBillEntry (FInterID, FEntryID, FItemID, FQty, FPrice, "
                                                "FAmount, FNote, xsprice, xsamount, FQtyMust, FQtyActual) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const CodeLookup lookup(db);
    for (int r = 1; r <= last; ++r) {
        const DocumentDraft::Line &line = draft.lines.at(r - 1);
        int itemId = line.itemId;
        if (itemId == 0) {
            const std::optional<CodeLookup::Material> material = lookup.material(line.code.trimmed());
            itemId = material ? material->itemId : 0;
        }
        const auto column = [&db](const char *name, const QString &text) {
            return Sql::forColumn(db, Lines, QLatin1String(name), numberOf(text));
        };
        insert.run({documentId, r, itemId, column("FQty", line.quantity), column("FPrice", line.price),
                    column("FAmount", line.amount), line.note, column("xsprice", line.salesPrice),
                    column("xsamount", line.salesAmount), column("FQtyMust", line.book),
                    column("FQtyActual", line.counted)});
    }
}

// Retries a rewrite or delete that lost a deadlock or serialization race to another station.
template <typename Write>
void withRetry(const QSqlDatabase &db, Write &&write)
{
    for (int attempt = 1;; ++attempt) {
        try {
            write();
            return;
        } catch (const DatabaseError &error) {
            if (TransactionGuard::depth(db) > 0 || attempt >= KeyAllocator::DefaultAttempts
                || !error.isTransientConflict())
                throw;
        }
    }
}

} // namespace

DocumentStore::DocumentStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString DocumentStore::nextBillNo(const DocumentKind &kind) const
{
    const QVariant largest = Sql::scalar(
        m_db, QStringLiteral("SELECT MAX(FBillNo) FROM CK_StockBill WHERE FTranType = ? AND FBillNo LIKE ?"),
        {kind.code, kind.prefix + QStringLiteral("%")});
    const QString stored = largest.toString().trimmed();
    qint64 sequence = 0;
    if (!stored.isEmpty())
        sequence = stored.mid(kind.prefix.size(), SequenceDigits + 1).toLongLong();
    // Past 9999999 the number simply grows an eighth digit rather than
    // losing its digits.
    return kind.prefix + QString::number(sequence + 1).rightJustified(SequenceDigits, QLatin1Char('0'));
}

DocumentStore::Saved DocumentStore::save(const DocumentKind &kind, const DocumentDraft &draft)
{
    Saved saved;
    saved.id = KeyAllocator::insertWithNewKey(
        m_db, Bills, QStringLiteral("FInterID"),
        [&](int documentId) {
            QString billNo = draft.billNo.trimmed();
            if (billNo.isEmpty()
                || Sql::exists(m_db, QStringLiteral("SELECT FInterID FROM CK_StockBill WHERE FBillNo = ?"), {billNo}))
                billNo = nextBillNo(kind);
            Sql::Fields fields = headerFields(kind, draft, resolve(m_db, kind, draft), draft.lastFilledLine());
            fields.append({QStringLiteral("FInterID"), documentId});
            fields.append({QStringLiteral("FTranType"), kind.code});
            fields.append({QStringLiteral("FBillNo"), billNo});
            fields.append({QStringLiteral("FBillerID"), draft.makerId});
            Sql::insert(m_db, Bills, fields);
            insertLines(m_db, documentId, draft);
            StockLedger(m_db).apply(documentId);
            saved.billNo = billNo;
        },
        {KeyAllocator::DerivedKey{Bills, {QStringLiteral("FBillNo")}}});
    return saved;
}

void DocumentStore::update(const DocumentKind &kind, int documentId, const DocumentDraft &draft)
{
    withRetry(m_db, [&] {
        TransactionGuard transaction(m_db);
        if (!lockDocument(m_db, documentId))
            documentGone();
        StockLedger ledger(m_db);
        ledger.reverse(documentId);
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {documentId});
        Sql::update(m_db, Bills, headerFields(kind, draft, resolve(m_db, kind, draft), draft.lastFilledLine()),
                    QStringLiteral("FInterID = ?"), {documentId});
        insertLines(m_db, documentId, draft);
        ledger.apply(documentId);
        transaction.commit();
    });
}

void DocumentStore::remove(int documentId)
{
    withRetry(m_db, [&] {
        TransactionGuard transaction(m_db);
        if (!lockDocument(m_db, documentId))
            documentGone();
        StockLedger(m_db).reverse(documentId);
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {documentId});
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBill WHERE FInterID = ?"), {documentId});
        transaction.commit();
    });
}

StoredDocument DocumentStore::load(int documentId) const
{
    StoredDocument stored;
    const std::optional<Sql::Row> header = Sql::firstRow(
        m_db,
        QStringLiteral(
            "SELECT b.FInterID, b.FTranType, b.FBillNo, b.FDate, b.FROB, b.FNote, b.FBillerID, b.FCheckerID, "
            "p.FNumber AS partnerNumber, p.FName AS partnerName, w.FNumber AS warehouseNumber, w.FName AS warehouseName, "
            "y.FNumber AS issuingNumber, y.FName AS issuingName, d.FNumber AS departmentNumber, d.FName AS departmentName, "
            "s.FNumber AS staffNumber, s.FName AS staffName, t.FNumber AS typeNumber, t.FName AS typeName, "
            "f.FNumber AS wayNumber, f.FName AS wayName, m.fcode AS makerCode, c.fcode AS checkerCode "
            "FROM CK_StockBill b "
            "LEFT JOIN ta_Item p ON p.FItemID = b.FSupplyID AND b.FSupplyID <> 0 "
            "LEFT JOIN ta_Item w ON w.FItemID = b.ckid AND b.ckid <> 0 "
            "LEFT JOIN ta_Item y ON y.FItemID = b.ykid AND b.ykid <> 0 "
            "LEFT JOIN ta_Item d ON d.FItemID = b.FDeptID AND b.FDeptID <> 0 "
            "LEFT JOIN ta_Item s ON s.FItemID = b.FEmpID AND b.FEmpID <> 0 "
            "LEFT JOIN CK_ywlx t ON t.FItemID = b.xslx AND b.xslx <> 0 "
            "LEFT JOIN CK_ywlx f ON f.FItemID = b.xsfs AND b.xsfs <> 0 "
            "LEFT JOIN tuser m ON m.fid = b.FBillerID "
            "LEFT JOIN tuser c ON c.fid = b.FCheckerID "
            "WHERE b.FInterID = ?"),
        {documentId});
    if (!header)
        return stored;
    const Sql::Row &h = *header;
    stored.id = documentId;
    DocumentDraft &draft = stored.draft;
    draft.kind = int(h.integer(QStringLiteral("FTranType")));
    draft.billNo = h.text(QStringLiteral("FBillNo"));
    draft.date = h.date(QStringLiteral("FDate"));
    draft.rob = h.integer(QStringLiteral("FROB")) < 0 ? -1 : 1;
    draft.note = h.text(QStringLiteral("FNote"));
    draft.makerId = int(h.integer(QStringLiteral("FBillerID")));
    draft.partnerCode = h.text(QStringLiteral("partnerNumber"));
    draft.warehouseCode = h.text(QStringLiteral("warehouseNumber"));
    draft.issuingWarehouseCode = h.text(QStringLiteral("issuingNumber"));
    draft.departmentCode = h.text(QStringLiteral("departmentNumber"));
    draft.staffCode = h.text(QStringLiteral("staffNumber"));
    draft.typeCode = h.text(QStringLiteral("typeNumber"));
    draft.wayCode = h.text(QStringLiteral("wayNumber"));
    stored.partnerName = h.text(QStringLiteral("partnerName"));
    stored.warehouseName = h.text(QStringLiteral("warehouseName"));
    stored.issuingWarehouseName = h.text(QStringLiteral("issuingName"));
    stored.departmentName = h.text(QStringLiteral("departmentName"));
    stored.staffName = h.text(QStringLiteral("staffName"));
    stored.typeName = h.text(QStringLiteral("typeName"));
    stored.wayName = h.text(QStringLiteral("wayName"));
    stored.makerCode = h.text(QStringLiteral("makerCode"));
    stored.checkerId = int(h.integer(QStringLiteral("FCheckerID")));
    stored.checkerCode = stored.checkerId > 0 ? h.text(QStringLiteral("checkerCode")) : QString();

    const Sql::Rows lines = Sql::rows(
        m_db,
        QStringLiteral("SELECT e.FEntryID, e.FItemID, e.FQty, e.FPrice, e.FAmount, e.FNote, e.xsprice, e.xsamount, "
                       "e.FQtyMust, e.FQtyActual, m.FNumber, m.FName, m.fgg, m.fdw "
                       "FROM CK_StockBillEntry e LEFT JOIN ta_lb_wl m ON m.FItemID = e.FItemID "
                       "WHERE e.FInterID = ? ORDER BY e.FEntryID"),
        {documentId});
    for (const Sql::Row &row : lines) {
        DocumentDraft::Line line;
        line.code = row.text(QStringLiteral("FNumber"));
        line.name = row.text(QStringLiteral("FName"));
        line.spec = row.text(QStringLiteral("fgg"));
        line.unit = row.text(QStringLiteral("fdw"));
        line.itemId = int(row.integer(QStringLiteral("FItemID")));
        line.quantity = textOf(row.value(QStringLiteral("FQty")));
        line.price = textOf(row.value(QStringLiteral("FPrice")));
        line.amount = textOf(row.value(QStringLiteral("FAmount")));
        line.note = row.text(QStringLiteral("FNote"));
        line.salesPrice = textOf(row.value(QStringLiteral("xsprice")));
        line.salesAmount = textOf(row.value(QStringLiteral("xsamount")));
        line.book = textOf(row.value(QStringLiteral("FQtyMust")));
        line.counted = textOf(row.value(QStringLiteral("FQtyActual")));
        draft.lines.append(line);
    }
    return stored;
}

bool DocumentStore::isAudited(int documentId) const
{
    return Sql::exists(m_db, QStringLiteral("SELECT FInterID FROM CK_StockBill WHERE FInterID = ? AND FCheckerID > 0"),
                       {documentId});
}

bool DocumentStore::audit(int documentId, int userId)
{
    // One statement: of two supervisors auditing at once, exactly one succeeds.
    const int changed = Sql::exec(m_db,
                                  QStringLiteral("UPDATE CK_StockBill SET FCheckerID = ? WHERE FInterID = ? "
                                                 "AND (FCheckerID IS NULL OR FCheckerID <= 0)"),
                                  {userId, documentId});
    return changed > 0;
}

void DocumentStore::unaudit(int documentId)
{
    Sql::exec(m_db, QStringLiteral("UPDATE CK_StockBill SET FCheckerID = 0 WHERE FInterID = ?"), {documentId});
}
