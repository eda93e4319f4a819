/*
 * Finds or creates the master records that benchmark documents refer to, and turns them into
 * randomised drafts. prepare runs in one transaction. For each master table it takes the first
 * stored records by id, and adds new ones coded under group 90 through MasterRecordStore only when
 * the table is empty; business type lists are handled the same way through BusinessTypeStore.
 * draft only reads the codes and ids that prepare collected, and takes all its randomness from the
 * caller's generator.
 */
#include "tools/stockbench/benchmasters.h"

#include "data/databaseerror.h"
#include "data/decimal.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "masterdata/businesstypestore.h"
#include "masterdata/masterrecordstore.h"

#include <QDate>

namespace {

// The group every record the bench adds sits in.
const QString BenchGroup = QStringLiteral("90");

struct Found
{
    int id = 0;
    QString code;
    QString name;
};

// Returns the first limit records of the table by ascending FItemID; the table name goes through
// Sql::checkedIdentifier before it is spliced into the statement.
QList<Found> stored(const QSqlDatabase &db, const QString &table, int limit)
{
    QList<Found> found;
    const Sql::Rows rows = Sql::rows(
        db, QStringLiteral("SELECT FItemID, FNumber, FName FROM %1 ORDER BY FItemID LIMIT ?").arg(Sql::checkedIdentifier(table)),
        {limit});
    for (const Sql::Row &row : rows)
        found << Found{int(row.integer(QStringLiteral("FItemID"))), row.text(QStringLiteral("FNumber")),
                       row.text(QStringLiteral("FName"))};
    return found;
}

// Tries class ids 1 to 6 and returns the one whose detail table matches the name, ignoring case;
// any other table throws.
int classOf(const QString &table)
{
    for (int classId = 1; classId <= 6; ++classId) {
        if (MasterRecordStore::detailTableOf(classId).compare(table, Qt::CaseInsensitive) == 0)
            return classId;
    }
    throw DatabaseError(QStringLiteral("没有“%1”这类基础资料。").arg(table));
}

void refuseUnsaved(const MasterSaveResult &result, const QString &code)
{
    if (!result.saved)
        throw DatabaseError(QStringLiteral("没有写入基准测试资料 %1：%2").arg(code, result.message));
}

// Adds the bench group of the table when it is missing.
void ensureGroup(MasterRecordStore &store, const QSqlDatabase &db)
{
    if (Sql::exists(db, QStringLiteral("SELECT FItemID FROM ta_Item WHERE FItemClassID = ? AND FNumber = ?"),
                    {store.classId(), BenchGroup}))
        return;
    refuseUnsaved(store.addGroup(MasterRecordEntry{BenchGroup, QStringLiteral("基准测试"), {}}), BenchGroup);
}

// Up to `count` stored records of the table, or `added` new ones in the bench group.
QList<Found> useOrAdd(const QSqlDatabase &db, const QString &table, int count, int added, const QString &name,
                      const QMap<QString, QVariant> &detail)
{
    // If any record is stored, nothing is added, even when fewer than count exist; added applies
    // only to an empty table.
    QList<Found> found = stored(db, table, count);
    if (!found.isEmpty())
        return found;
    MasterRecordStore store(db, classOf(table), table);
    ensureGroup(store, db);
    for (int i = 1; i <= added; ++i) {
        // Codes are the group plus a four-digit index, e.g. 90.0001; names get the index appended
        // only when more than one record is added.
        const QString code = QStringLiteral("%1.%2").arg(BenchGroup).arg(i, 4, 10, QLatin1Char('0'));
        const QString recordName = added > 1 ? QStringLiteral("%1%2").arg(name).arg(i) : name;
        const MasterSaveResult result = store.addRecord(MasterRecordEntry{code, recordName, detail});
        refuseUnsaved(result, code);
        found << Found{result.itemId, code, recordName};
    }
    return found;
}

QString typeCode(const QSqlDatabase &db, int list)
{
    const BusinessTypeStore store(db);
    const QList<BusinessType> types = store.types(list);
    // Uses the first stored type of the list; only an empty list gets a bench type numbered 90.
    if (!types.isEmpty())
        return types.first().number;
    const BusinessTypeSaveResult result = store.add(list, BenchGroup, QStringLiteral("基准测试"));
    if (!result.saved())
        throw DatabaseError(QStringLiteral("没有写入基准测试业务类型：") + result.message);
    return BenchGroup;
}

// A number of two places between low and high, as text.
Decimal randomAmount(QRandomGenerator &random, int low, int high)
{
    // bounded(n) yields 0..n-1, so cents run from low * 100 to high * 100 inclusive; for 1 and 300
    // that is 100 to 30000, i.e. 1.00 to 300.00.
    const qint64 cents = low * 100 + qint64(random.bounded(quint32((high - low) * 100 + 1)));
    // The cents are widened to 128 bits and multiplied by 10^8 to give the form
    // Decimal::fromScaled takes.
    return Decimal::fromScaled(__int128(cents) * 100000000);
}

QString text(const Decimal &value)
{
    return value.toString();
}

} // namespace

QString BenchMasters::note()
{
    return QStringLiteral("基准测试");
}

BenchMasters BenchMasters::prepare(QSqlDatabase db, int materials, int added)
{
    // All finding and adding below happens inside this one transaction, which is committed only
    // after the business types are in place.
    TransactionGuard transaction(db);
    BenchMasters masters;
    for (const Found &material :
         useOrAdd(db, QStringLiteral("ta_lb_wl"), materials, added, QStringLiteral("基准测试物料"),
                  {{QStringLiteral("fdw"), QStringLiteral("个")},
                   {QStringLiteral("fxmlx"), QStringLiteral("原材料")},
                   {QStringLiteral("fcbsf"), QStringLiteral("移动加权平均法")}}))
        masters.m_materials << Material{material.id, material.code, material.name};
    const QList<Found> warehouses =
        useOrAdd(db, QStringLiteral("ta_lb_ck"), 2, 2, QStringLiteral("基准测试仓"), {{QStringLiteral("Fcwgl"), QStringLiteral("否")}});
    masters.m_warehouse = warehouses.first().code;
    masters.m_warehouseId = warehouses.first().id;
    // A transfer needs a second warehouse.
    const Found other = warehouses.size() > 1
        ? warehouses.at(1)
        : [&] {
              MasterRecordStore store(db, 3, QStringLiteral("ta_lb_ck"));
              ensureGroup(store, db);
              const QString code = BenchGroup + QStringLiteral(".0002");
              const MasterSaveResult result = store.addRecord(
                  MasterRecordEntry{code, QStringLiteral("基准测试调入仓"), {{QStringLiteral("Fcwgl"), QStringLiteral("否")}}});
              refuseUnsaved(result, code);
              return Found{result.itemId, code, QString()};
          }();
    masters.m_otherWarehouse = other.code;
    masters.m_otherWarehouseId = other.id;
    const Found department = useOrAdd(db, QStringLiteral("ta_lb_bm"), 1, 1, QStringLiteral("基准测试部"), {}).first();
    masters.m_department = department.code;
    // The staff record's fbm field takes the department's name, which is why the department is
    // resolved first.
    masters.m_staff = useOrAdd(db, QStringLiteral("ta_lb_zy"), 1, 1, QStringLiteral("基准测试员"),
                               {{QStringLiteral("fxb"), QStringLiteral("男")}, {QStringLiteral("fbm"), department.name}})
                          .first()
                          .code;
    masters.m_supplier = useOrAdd(db, QStringLiteral("ta_lb_gys"), 1, 1, QStringLiteral("基准测试供应商"), {}).first().code;
    masters.m_customer = useOrAdd(db, QStringLiteral("ta_lb_kh"), 1, 1, QStringLiteral("基准测试客户"), {}).first().code;
    for (const int list : BusinessTypeStore::allLists())
        masters.m_typeCodes.insert(list, typeCode(db, list));
    transaction.commit();
    return masters;
}

DocumentDraft BenchMasters::draft(const DocumentKind &kind, int maker, QRandomGenerator &random) const
{
    DocumentDraft draft;
    draft.kind = kind.code;
    draft.date = QDate::currentDate();
    draft.rob = 1;
    // A partner whose table is the customer table gets the customer code; every other partner gets
    // the supplier code.
    if (kind.partner)
        draft.partnerCode = kind.partner->table == QLatin1String("ta_lb_kh") ? m_customer : m_supplier;
    // A transfer issues from the first warehouse into the other one; every other kind uses only
    // the first.
    if (kind.isTransfer()) {
        draft.issuingWarehouseCode = m_warehouse;
        draft.warehouseCode = m_otherWarehouse;
    } else {
        draft.warehouseCode = m_warehouse;
    }
    draft.departmentCode = m_department;
    draft.staffCode = m_staff;
    if (kind.type)
        draft.typeCode = m_typeCodes.value(kind.type->list);
    if (kind.way)
        draft.wayCode = m_typeCodes.value(kind.way->list);
    if (kind.hasNote)
        draft.note = note();
    draft.makerId = maker;
    for (int i = 0; i < LinesPerDocument; ++i) {
        const Material &material = m_materials.at(int(random.bounded(quint32(m_materials.size()))));
        DocumentDraft::Line line;
        line.code = material.code;
        line.name = material.name;
        line.itemId = material.id;
        const Decimal price = randomAmount(random, 1, 300);
        Decimal quantity = randomAmount(random, 1, 40);
        // For a stock take, book runs from 10.00 to 200.00. A gain counts book plus the drawn
        // quantity, so quantity stays as drawn. A loss counts book minus 1.00 to 9.00, and
        // quantity becomes that shortfall: book 50.00 with shortfall 3.20 gives counted 46.80 and
        // quantity 3.20.
        if (kind.isStockTake()) {
            const Decimal book = randomAmount(random, 10, 200);
            const Decimal counted = kind.isReceipt() ? book + quantity : book - randomAmount(random, 1, 9);
            quantity = kind.isReceipt() ? counted - book : book - counted;
            line.book = text(book);
            line.counted = text(counted);
        }
        line.quantity = text(quantity);
        line.price = text(price);
        line.amount = text((quantity * price).rounded(2));
        if (kind.grid == DocumentKind::GridLayout::Sales) {
            // The sales price is 1.3 times the price, rounded to two places (10.00 becomes 13.00),
            // and the sales amount is computed from it.
            const Decimal salesPrice = (price * Decimal(13) / Decimal(10)).rounded(2);
            line.salesPrice = text(salesPrice);
            line.salesAmount = text((quantity * salesPrice).rounded(2));
        }
        draft.lines << line;
    }
    return draft;
}
