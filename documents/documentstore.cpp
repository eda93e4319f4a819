#include "documents/documentstore.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/documentids.h"
#include "data/errorloghold.h"
#include "data/keyallocator.h"
#include "data/numbertext.h"
#include "data/sqlexec.h"
#include "data/stockledger.h"
#include "data/transactionguard.h"
#include "documents/codelookup.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <optional>

namespace {

const QString Bills = QStringLiteral("CK_StockBill");
const QString Lines = QStringLiteral("CK_StockBillEntry");
constexpr int QuantityPlaces = 4;

bool isSqlite(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QSQLITE");
}

enum class Locked { Gone, Open, Audited };

// Locks a stored header for the rest of the transaction, so that two
// stations rewriting or deleting one document take turns and each sees the
// other's lines. SQLite's write lock, taken when the transaction began,
// already does this. The audit read under the lock is the one that counts:
// another station may have audited the document since the clerk looked.
Locked lockDocument(const QSqlDatabase &db, int documentId)
{
    const QString lock = isSqlite(db) ? QString() : QStringLiteral(" FOR UPDATE");
    const std::optional<Sql::Row> header = Sql::firstRow(
        db, QStringLiteral("SELECT FCheckerID FROM CK_StockBill WHERE FInterID = ?") + lock, {documentId});
    if (!header)
        return Locked::Gone;
    return header->integer(QStringLiteral("FCheckerID")) > 0 ? Locked::Audited : Locked::Open;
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

// A quantity cell: four decimals at most, as the grid takes them, so that
// no balance is ever rounded differently from its rebuild.
QVariant quantityOf(const QString &text)
{
    const QVariant number = numberOf(text);
    if (!number.isNull() && number.value<Decimal>().rounded(QuantityPlaces) != number.value<Decimal>())
        throw DatabaseError(QStringLiteral("数量最多保留4位小数"));
    return number;
}

// A note left empty is no note (NULL), so that "摘要 为空" finds it.
QVariant noteOf(const QString &note)
{
    return note.trimmed().isEmpty() ? QVariant() : QVariant(note);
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

// Every header code in one statement: on a server each statement is a
// round trip, and a rewrite runs inside a transaction that other stations
// wait for.
HeaderIds resolve(const QSqlDatabase &db, const DocumentKind &kind, const DocumentDraft &draft)
{
    QStringList columns;
    QVariantList values;
    const auto codeValue = [](const QString &code) {
        const QString trimmed = code.trimmed();
        return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
    };
    const auto master = [&](const char *alias, const QString &table, const QString &code) {
        columns << QStringLiteral("(SELECT FItemID FROM %1 WHERE FNumber = ?) AS %2")
                       .arg(Sql::checkedIdentifier(table), QLatin1String(alias));
        values << codeValue(code);
    };
    const auto type = [&](const char *alias, int list, const QString &code) {
        columns << QStringLiteral("(SELECT FItemID FROM CK_ywlx WHERE FNumber = ? AND flx = ?) AS %1").arg(QLatin1String(alias));
        values << codeValue(code) << list;
    };
    if (kind.partner)
        master("partner", kind.partner->table, draft.partnerCode);
    master("warehouse", kind.warehouse.table, draft.warehouseCode);
    if (kind.issuingWarehouse)
        master("issuing", kind.issuingWarehouse->table, draft.issuingWarehouseCode);
    master("department", QStringLiteral("ta_lb_bm"), draft.departmentCode);
    master("staff", QStringLiteral("ta_lb_zy"), draft.staffCode);
    if (kind.type)
        type("type", kind.type->list, draft.typeCode);
    if (kind.way)
        type("way", kind.way->list, draft.wayCode);
    const std::optional<Sql::Row> row =
        Sql::firstRow(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values);
    const auto id = [&row](const char *alias) {
        const QString column = QLatin1String(alias);
        return row && row->indexOf(column) >= 0 && !row->isNull(column) ? int(row->integer(column)) : 0;
    };
    HeaderIds ids;
    ids.partner = id("partner");
    ids.warehouse = id("warehouse");
    ids.issuingWarehouse = id("issuing");
    ids.department = id("department");
    ids.staff = id("staff");
    ids.type = id("type");
    ids.way = id("way");
    return ids;
}

// The header columns a save and a rewrite both write.
Sql::Fields headerFields(const DocumentKind &kind, const DocumentDraft &draft, const HeaderIds &ids, int lineCount)
{
    return {
        {QStringLiteral("FROB"), kind.hasColour ? (draft.rob < 0 ? -1 : 1) : 1},
        {QStringLiteral("FSupplyID"), ids.partner},
        {QStringLiteral("FDate"), draft.date},
        {QStringLiteral("FNote"), kind.hasNote ? noteOf(draft.note) : QVariant()},
        {QStringLiteral("ckid"), ids.warehouse},
        {QStringLiteral("ykid"), ids.issuingWarehouse},
        {QStringLiteral("FDeptID"), ids.department},
        {QStringLiteral("FEmpID"), ids.staff},
        {QStringLiteral("xslx"), ids.type},
        {QStringLiteral("xsfs"), ids.way},
        {QStringLiteral("FEntryCount"), lineCount},
    };
}

constexpr int LinesPerStatement = 100;
const QString LineColumns = QStringLiteral(
    "FInterID, FEntryID, FItemID, FQty, FPrice, FAmount, FNote, xsprice, xsamount, FQtyMust, FQtyActual");
// A line's values after its document id, in the order of LineColumns.
const QString LineMarks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?");

// The values of lines 1 … last filled, each shaped for its column: the
// columns' types are looked up once, not once a cell.
QList<QVariantList> lineValues(const QSqlDatabase &db, const DocumentDraft &draft)
{
    const auto shape = [&db](const char *name) { return Sql::ColumnShape(db, Lines, QLatin1String(name)); };
    const Sql::ColumnShape quantity = shape("FQty");
    const Sql::ColumnShape price = shape("FPrice");
    const Sql::ColumnShape amount = shape("FAmount");
    const Sql::ColumnShape salesPrice = shape("xsprice");
    const Sql::ColumnShape salesAmount = shape("xsamount");
    const Sql::ColumnShape book = shape("FQtyMust");
    const Sql::ColumnShape counted = shape("FQtyActual");
    const CodeLookup lookup(db);
    const int last = draft.lastFilledLine();
    QList<QVariantList> rows;
    rows.reserve(last);
    for (int r = 1; r <= last; ++r) {
        const DocumentDraft::Line &line = draft.lines.at(r - 1);
        int itemId = line.itemId;
        if (itemId == 0) {
            const std::optional<CodeLookup::Material> material = lookup.material(line.code.trimmed());
            itemId = material ? material->itemId : 0;
        }
        rows << QVariantList{r,
                             itemId,
                             quantity(quantityOf(line.quantity)),
                             price(numberOf(line.price)),
                             amount(numberOf(line.amount)),
                             noteOf(line.note),
                             salesPrice(numberOf(line.salesPrice)),
                             salesAmount(numberOf(line.salesAmount)),
                             book(quantityOf(line.book)),
                             counted(quantityOf(line.counted))};
    }
    return rows;
}

// Lines go in a hundred to a statement: one round trip for a usual document.
void insertLines(const QSqlDatabase &db, int documentId, const QList<QVariantList> &lines)
{
    for (qsizetype first = 0; first < lines.size(); first += LinesPerStatement) {
        const qsizetype end = std::min(lines.size(), first + LinesPerStatement);
        QStringList rows;
        QVariantList values;
        for (qsizetype i = first; i < end; ++i) {
            rows << QStringLiteral("(?, ") + LineMarks + QStringLiteral(")");
            values << documentId << lines.at(i);
        }
        Sql::exec(db, QStringLiteral("INSERT INTO CK_StockBillEntry (%1) VALUES %2").arg(LineColumns, rows.join(QStringLiteral(", "))),
                  values);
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

namespace {

// The kind's next bill number as an SQL expression: its prefix and the
// largest stored sequence plus one, seven digits at least. The largest is
// taken by its numeric part, so WIN10000000 comes after WIN9999999: of two
// numbers of one prefix the longer is the larger, and the index on (kind,
// length, number) finds it at its end. Numbers whose tail is not all digits
// are left out. Takes four values (nextBillNoValues).
QString nextBillNoExpression(const QSqlDatabase &db)
{
    const bool sqlite = isSqlite(db);
    const QString digitsOnly = sqlite ? QStringLiteral("SUBSTR(FBillNo, ? + 1) NOT GLOB '*[^0-9]*'")
                                      : QStringLiteral("SUBSTR(FBillNo, ? + 1) ~ '^[0-9]+$'");
    const QString largest =
        QStringLiteral("SELECT CAST(SUBSTR(FBillNo, LENGTH(?) + 1) AS BIGINT) FROM CK_StockBill "
                       "WHERE FTranType = ? AND LENGTH(FBillNo) BETWEEN ? + 1 AND ? + 18 AND %1 "
                       "AND SUBSTR(FBillNo, 1, LENGTH(?)) = ? "
                       "ORDER BY LENGTH(FBillNo) DESC, FBillNo DESC LIMIT 1")
            .arg(digitsOnly);
    const QString padded = sqlite ? QStringLiteral("SUBSTR('000000' || n.next, -7)")
                                  : QStringLiteral("LPAD(CAST(n.next AS TEXT), 7, '0')");
    return QStringLiteral("(SELECT CAST(? AS VARCHAR(255)) || CASE WHEN n.next > 9999999 THEN CAST(n.next AS TEXT) ELSE %1 END "
                          "FROM (SELECT COALESCE((%2), 0) + 1 AS next) n)")
        .arg(padded, largest);
}

QVariantList nextBillNoValues(const DocumentKind &kind)
{
    const int length = int(kind.prefix.size());
    return {kind.prefix, kind.prefix, kind.code, length, length, length, kind.prefix, kind.prefix};
}

// The columns, expressions and values of a new header, written by one
// statement that also resolves the header's codes to ids (0 for a code that
// names nothing), derives the id and takes the shown number when it is still
// free, else the kind's next.
struct HeaderInsert
{
    QStringList columns;
    QStringList expressions;
    QVariantList values;

    void add(const char *column, const QString &expression, const QVariantList &expressionValues = {})
    {
        columns << QLatin1String(column);
        expressions << expression;
        values << expressionValues;
    }
    void addValue(const char *column, const QVariant &value) { add(column, QStringLiteral("?"), {value}); }
};

QVariant codeValue(const QString &code)
{
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

QString masterId(const QString &table)
{
    return QStringLiteral("COALESCE((SELECT FItemID FROM %1 WHERE FNumber = ?), 0)").arg(Sql::checkedIdentifier(table));
}

HeaderInsert headerInsert(const QSqlDatabase &db, const DocumentKind &kind, const DocumentDraft &draft)
{
    HeaderInsert insert;
    const QString shown = draft.billNo.trimmed();
    insert.add("FInterID", DocumentIds::newIdExpression(db));
    insert.addValue("FTranType", kind.code);
    insert.add("FBillNo",
               QStringLiteral("CASE WHEN CAST(? AS VARCHAR(255)) <> '' AND NOT EXISTS (SELECT 1 FROM CK_StockBill WHERE FBillNo = ?) "
                              "THEN CAST(? AS VARCHAR(255)) ELSE %1 END")
                   .arg(nextBillNoExpression(db)),
               QVariantList{shown, shown, shown} + nextBillNoValues(kind));
    insert.addValue("FROB", kind.hasColour ? (draft.rob < 0 ? -1 : 1) : 1);
    insert.add("FSupplyID", kind.partner ? masterId(kind.partner->table) : QStringLiteral("0"),
               kind.partner ? QVariantList{codeValue(draft.partnerCode)} : QVariantList{});
    insert.addValue("FDate", draft.date);
    insert.addValue("FNote", kind.hasNote ? noteOf(draft.note) : QVariant());
    insert.add("ckid", masterId(kind.warehouse.table), {codeValue(draft.warehouseCode)});
    insert.add("ykid", kind.issuingWarehouse ? masterId(kind.issuingWarehouse->table) : QStringLiteral("0"),
               kind.issuingWarehouse ? QVariantList{codeValue(draft.issuingWarehouseCode)} : QVariantList{});
    insert.add("FDeptID", masterId(QStringLiteral("ta_lb_bm")), {codeValue(draft.departmentCode)});
    insert.add("FEmpID", masterId(QStringLiteral("ta_lb_zy")), {codeValue(draft.staffCode)});
    const QString type = QStringLiteral("COALESCE((SELECT FItemID FROM CK_ywlx WHERE FNumber = ? AND flx = ?), 0)");
    insert.add("xslx", kind.type ? type : QStringLiteral("0"),
               kind.type ? QVariantList{codeValue(draft.typeCode), kind.type->list} : QVariantList{});
    insert.add("xsfs", kind.way ? type : QStringLiteral("0"),
               kind.way ? QVariantList{codeValue(draft.wayCode), kind.way->list} : QVariantList{});
    insert.addValue("FEntryCount", draft.lastFilledLine());
    insert.addValue("FBillerID", draft.makerId);
    return insert;
}

// Stations saving documents of one kind take turns for its numbers until
// their transactions end; other kinds never wait.
TransactionGuard::Turn billNumberTurn(const DocumentKind &kind)
{
    constexpr int BillNumberTurns = 20240601;
    return {BillNumberTurns, kind.code};
}

// What the header statement returns beside the id and number: the columns
// the stock effect reads.
const QString HeaderReturns = QStringLiteral("FInterID, FBillNo, FTranType, FROB, ckid, ykid");

QString headerStatement(const HeaderInsert &header)
{
    return QStringLiteral("INSERT INTO CK_StockBill (%1) VALUES (%2) RETURNING %3")
        .arg(header.columns.join(QStringLiteral(", ")), header.expressions.join(QStringLiteral(", ")), HeaderReturns);
}

// On PostgreSQL a document of up to a hundred lines is written by one
// statement: header, lines and balance changes. The lines' tie to their
// header is checked at the statement's end, when both are in. With `turn`
// the statement takes the kind's turn itself, just before it draws the id
// and writes the header, and holds it only to its own end.
struct WholeDocument
{
    QString text;
    QVariantList values;
};

WholeDocument wholeDocumentStatement(const HeaderInsert &header, const QList<QVariantList> &lines,
                                     std::optional<TransactionGuard::Turn> turn = std::nullopt)
{
    HeaderInsert written = header;
    WholeDocument statement;
    QString turnPart;
    if (turn) {
        turnPart = QStringLiteral("turn AS (SELECT pg_advisory_xact_lock(?, ?) AS taken), ");
        statement.values << turn->group << turn->key;
        const qsizetype id = written.columns.indexOf(QStringLiteral("FInterID"));
        written.expressions[id] = QStringLiteral("(SELECT %1 FROM turn)").arg(written.expressions.at(id));
    }
    statement.values << written.values;
    QStringList rows;
    for (const QVariantList &line : lines) {
        rows << QStringLiteral("((SELECT FInterID FROM new_header), ") + LineMarks + QStringLiteral(")");
        statement.values << line;
    }
    statement.text = QStringLiteral("WITH %1new_header AS (%2), "
                                    "new_lines AS (INSERT INTO CK_StockBillEntry (%3) VALUES %4 RETURNING FInterID, FItemID, FQty), "
                                    "new_balances AS (%5) "
                                    "SELECT FInterID, FBillNo FROM new_header")
                         .arg(turnPart, headerStatement(written), LineColumns, rows.join(QStringLiteral(", ")),
                              StockLedger::applyingStatement(QStringLiteral("new_header"), QStringLiteral("new_lines")));
    return statement;
}

// Kinds on which a connection of this thread lately met another station
// saving the same kind, with the number of saves that still take the turn
// from the start rather than find out by a refused number.
thread_local QHash<QPair<QString, int>, int> contendedKinds;
constexpr int SavesUnderTheTurnAfterAMeeting = 100;

bool metAnotherStationLately(const QSqlDatabase &db, const DocumentKind &kind)
{
    const auto found = contendedKinds.find({db.connectionName(), kind.code});
    if (found == contendedKinds.end())
        return false;
    if (--found.value() <= 0)
        contendedKinds.erase(found);
    return true;
}

void noteAnotherStation(const QSqlDatabase &db, const DocumentKind &kind)
{
    contendedKinds.insert({db.connectionName(), kind.code}, SavesUnderTheTurnAfterAMeeting);
}

} // namespace

QString DocumentStore::nextBillNo(const DocumentKind &kind) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT ") + nextBillNoExpression(m_db), nextBillNoValues(kind)).toString();
}

DocumentStore::Saved DocumentStore::save(const DocumentKind &kind, const DocumentDraft &draft)
{
    // The header with its ids and number is one statement. On PostgreSQL the
    // same statement writes the lines and the balance changes and, being a
    // transaction of its own, takes the kind's turn just before it writes
    // the header. Its number was read before it had the turn, so when
    // another station of the same kind saved in between, the unique number
    // refuses it and the save is made again with the turn taken as the
    // transaction begins, where the number is read under the turn. Either
    // way the numbers of a kind stay consecutive. On SQLite, where a
    // statement costs no round trip and the write lock taken at the
    // beginning is the turn, lines and balance changes follow the header as
    // one statement each.
    const HeaderInsert header = headerInsert(m_db, kind, draft);
    const QList<QVariantList> lines = lineValues(m_db, draft);
    const bool whole = !isSqlite(m_db) && !lines.isEmpty() && lines.size() <= LinesPerStatement;
    const bool firstAlone = whole && TransactionGuard::depth(m_db) == 0 && !metAnotherStationLately(m_db, kind);
    // Built when needed: the statement for a save under the turn taken at BEGIN.
    std::optional<WholeDocument> underTurn;
    const auto savedFrom = [](const std::optional<Sql::Row> &written) {
        if (!written)
            throw DatabaseError(QStringLiteral("信息保存出错,保存不成功！"), QStringLiteral("the header insert returned no row"));
        return Saved{int(written->integer(QStringLiteral("FInterID"))), written->text(QStringLiteral("FBillNo"))};
    };
    for (int attempt = 1;; ++attempt) {
        const bool alone = firstAlone && attempt == 1;
        // Another station's save of the kind may take the shown number first.
        // That refusal is expected and answered below, so the error log does
        // not record it; any other failure is written when the hold ends.
        std::optional<ErrorLogHold> hold;
        if (alone)
            hold.emplace();
        try {
            if (alone) {
                const WholeDocument withTurn = wholeDocumentStatement(header, lines, billNumberTurn(kind));
                return savedFrom(Sql::firstRow(m_db, withTurn.text, withTurn.values));
            }
            if (!underTurn)
                underTurn = whole ? wholeDocumentStatement(header, lines) : WholeDocument{headerStatement(header), header.values};
            TransactionGuard transaction(m_db, billNumberTurn(kind));
            const Saved saved = savedFrom(Sql::firstRow(m_db, underTurn->text, underTurn->values));
            if (!whole) {
                insertLines(m_db, saved.id, lines);
                StockLedger(m_db).apply(saved.id);
            }
            transaction.commit();
            return saved;
        } catch (const DatabaseError &error) {
            if (attempt >= KeyAllocator::DefaultAttempts)
                throw;
            if (error.isUniqueViolationOn(Bills, {QStringLiteral("FInterID")})) {
                // A document written by other means took the id the sequence gave.
                DocumentIds::catchUp(m_db);
                continue;
            }
            if (!error.isTransientConflict() && !error.isUniqueViolationOn(Bills, {QStringLiteral("FBillNo")}))
                throw;
            if (alone) {
                hold->discard();
                noteAnotherStation(m_db, kind);
            }
        }
    }
}

bool DocumentStore::update(const DocumentKind &kind, int documentId, const DocumentDraft &draft)
{
    bool written = false;
    withRetry(m_db, [&] {
        TransactionGuard transaction(m_db);
        const Locked state = lockDocument(m_db, documentId);
        if (state == Locked::Gone)
            documentGone();
        written = state == Locked::Open;
        if (!written)
            return;
        StockLedger ledger(m_db);
        ledger.reverse(documentId);
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {documentId});
        Sql::update(m_db, Bills, headerFields(kind, draft, resolve(m_db, kind, draft), draft.lastFilledLine()),
                    QStringLiteral("FInterID = ?"), {documentId});
        insertLines(m_db, documentId, lineValues(m_db, draft));
        ledger.apply(documentId);
        transaction.commit();
    });
    return written;
}

bool DocumentStore::remove(int documentId)
{
    bool removed = false;
    withRetry(m_db, [&] {
        TransactionGuard transaction(m_db);
        const Locked state = lockDocument(m_db, documentId);
        if (state == Locked::Gone)
            documentGone();
        removed = state == Locked::Open;
        if (!removed)
            return;
        StockLedger(m_db).reverse(documentId);
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBillEntry WHERE FInterID = ?"), {documentId});
        Sql::exec(m_db, QStringLiteral("DELETE FROM CK_StockBill WHERE FInterID = ?"), {documentId});
        transaction.commit();
    });
    return removed;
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
