/*
 * Writes master records, users, grants, business types and stock documents into the database for
 * tests. Each master record goes through makeRecord, which opens one transaction and resolves the
 * parent group by climbing the dotted code. That climb creates missing groups and turns a detail
 * parent into a group. It then inserts the item row, plus a row in the class's detail table for
 * detail records. Keys come from KeyAllocator::insertWithNewKey, whose callback writes the rows
 * under the key it hands in. The document methods only check the kind and return a DocumentBuilder
 * on the same connection.
 */
#include "tests/support/builders.h"

#include "data/keyallocator.h"
#include "data/passwordhasher.h"
#include "data/transactionguard.h"

#include <stdexcept>

namespace {

const QString Items = QStringLiteral("ta_Item");

// A request that cannot be stored surfaces as std::invalid_argument carrying the given message.
[[noreturn]] void refuse(const QString &why)
{
    throw std::invalid_argument(why.toStdString());
}

QString detailTable(Builders::MasterClass masterClass)
{
    // A value outside the enum falls through to an empty table name.
    switch (masterClass) {
    case Builders::MasterClass::Staff:
        return QStringLiteral("ta_lb_zy");
    case Builders::MasterClass::Department:
        return QStringLiteral("ta_lb_bm");
    case Builders::MasterClass::Warehouse:
        return QStringLiteral("ta_lb_ck");
    case Builders::MasterClass::Supplier:
        return QStringLiteral("ta_lb_gys");
    case Builders::MasterClass::Customer:
        return QStringLiteral("ta_lb_kh");
    case Builders::MasterClass::Material:
        return QStringLiteral("ta_lb_wl");
    }
    return QString();
}

// "01.002" above "01.002.003"; empty at the top.
QString parentNumber(const QString &number)
{
    // Only the last dot counts, so each call climbs exactly one level; a code without a dot has no
    // parent.
    const qsizetype dot = number.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : number.left(dot);
}

QString nameOr(const QString &name, const QString &number)
{
    // Shared by items and business types, so an unnamed record carries its code as both number and
    // name.
    return name.isEmpty() ? number : name;
}

} // namespace

Builders::Builders(QSqlDatabase db)
    : m_db(std::move(db))
{
}

Builders::Record Builders::material(const QString &number, const MaterialDetails &details)
{
    Sql::Fields columns{{QStringLiteral("fgg"), details.sizeAndModel},
                        {QStringLiteral("fdw"), details.unit},
                        {QStringLiteral("LSPrice"), details.sellingPrice},
                        {QStringLiteral("fmax"), details.maximumStock},
                        {QStringLiteral("fmin"), details.minimumStock},
                        {QStringLiteral("fcbsf"), details.costingMethod}};
    // The extra columns follow the fixed ones and end up in the detail row beside number, name and
    // full name.
    columns << details.more;
    return detailRecord(MasterClass::Material, number, details.name, columns);
}

Builders::Record Builders::warehouse(const QString &number, const Details &details)
{
    return detailRecord(MasterClass::Warehouse, number, details.name, details.more);
}

Builders::Record Builders::supplier(const QString &number, const Details &details)
{
    return detailRecord(MasterClass::Supplier, number, details.name, details.more);
}

Builders::Record Builders::customer(const QString &number, const Details &details)
{
    return detailRecord(MasterClass::Customer, number, details.name, details.more);
}

Builders::Record Builders::department(const QString &number, const Details &details)
{
    return detailRecord(MasterClass::Department, number, details.name, details.more);
}

Builders::Record Builders::staff(const QString &number, const Details &details)
{
    return detailRecord(MasterClass::Staff, number, details.name, details.more);
}

Builders::Record Builders::group(MasterClass masterClass, const QString &number, const QString &name)
{
    return makeRecord(masterClass, number, name, false, {});
}

Builders::Record Builders::detailRecord(MasterClass masterClass, const QString &number, const QString &name,
                                        const Sql::Fields &details)
{
    return makeRecord(masterClass, number, name, true, details);
}

Builders::Record Builders::makeRecord(MasterClass masterClass, const QString &number, const QString &name, bool detail,
                                      const Sql::Fields &details)
{
    // The guard spans parent resolution and the insert, and commit is reached only when both
    // return; a throw, including one while making a group for this record, leaves it uncommitted.
    TransactionGuard transaction(m_db);
    // parentFor is evaluated as an argument before insertItem runs, so every missing group already
    // has an id when the child row is written.
    const Record made = insertItem(masterClass, number, nameOr(name, number), parentFor(masterClass, number), detail, details);
    transaction.commit();
    return made;
}

QString Builders::fullNameUnder(const Parent &parent, const QString &name)
{
    // A default Parent (level 0) is the top and adds nothing; otherwise names are joined by
    // underscores, so "01.002" named "Bolt" under group "01" gets "01_Bolt".
    return parent.level == 0 ? name : parent.fullName + QLatin1Char('_') + name;
}

Builders::Parent Builders::parentFor(MasterClass masterClass, const QString &number)
{
    if (number.trimmed().isEmpty())
        refuse(QStringLiteral("a master record needs a code"));
    const QString above = parentNumber(number);
    // For "01.002.003", above is "01.002"; if that is missing, existingOrNewGroup comes back here
    // with "01.002", then with "01", whose empty parent ends the climb.
    return above.isEmpty() ? Parent() : existingOrNewGroup(masterClass, above);
}

Builders::Parent Builders::existingOrNewGroup(MasterClass masterClass, const QString &number)
{
    // The lookup ignores case and stays within one class, so "A01" and "a01" are the same group
    // there while another class may reuse the code.
    const std::optional<Sql::Row> existing =
        Sql::firstRow(m_db,
                      QStringLiteral("SELECT FItemID, FLevel, FFullName, FDetail FROM ta_Item "
                                     "WHERE FItemClassID = ? AND LOWER(FNumber) = LOWER(?)"),
                      {int(masterClass), number});
    if (!existing) {
        // A missing group gets its own parents first, then is inserted named after its code one
        // level below them, matching the FLevel insertItem writes.
        const Parent above = parentFor(masterClass, number);
        const Record made = insertItem(masterClass, number, number, above, false, {});
        return Parent{made.id, above.level + 1, fullNameUnder(above, made.name)};
    }
    const int id = int(existing->integer(QStringLiteral("FItemID")));
    if (existing->boolean(QStringLiteral("FDetail"))) {
        // A detail record that gets a child becomes a group, which has no detail row.
        Sql::exec(m_db, QStringLiteral("UPDATE ta_Item SET FDetail = ? WHERE FItemID = ?"), {false, id});
        Sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE FItemID = ?").arg(detailTable(masterClass)), {id});
    }
    // The stored level and full name of an existing group are reused, so a child's full name
    // extends whatever the database holds.
    return Parent{id, int(existing->integer(QStringLiteral("FLevel"))), existing->text(QStringLiteral("FFullName"))};
}

Builders::Record Builders::insertItem(MasterClass masterClass, const QString &number, const QString &name,
                                      const Parent &parent, bool detail, const Sql::Fields &details)
{
    // A top-level item gets FLevel 1 and FParentID 0 from the default Parent; FShortNumber repeats
    // the whole code.
    const QString fullName = fullNameUnder(parent, name);
    const int id = KeyAllocator::insertWithNewKey(m_db, Items, QStringLiteral("FItemID"), [&](int key) {
        Sql::insert(m_db, Items,
                    {{QStringLiteral("FItemID"), key},
                     {QStringLiteral("FItemClassID"), int(masterClass)},
                     {QStringLiteral("FNumber"), number},
                     {QStringLiteral("FName"), name},
                     {QStringLiteral("FFullName"), fullName},
                     {QStringLiteral("FShortNumber"), number},
                     {QStringLiteral("FLevel"), parent.level + 1},
                     {QStringLiteral("FParentID"), parent.id},
                     {QStringLiteral("FDetail"), detail}});
        if (!detail)
            return;
        // The detail row repeats number, name and full name under the item's key, followed by the
        // caller's extra columns.
        Sql::Fields row{{QStringLiteral("FItemID"), key},
                        {QStringLiteral("FNumber"), number},
                        {QStringLiteral("FName"), name},
                        {QStringLiteral("FFullName"), fullName}};
        row << details;
        Sql::insert(m_db, detailTable(masterClass), row);
    });
    return Record{id, number, name};
}

Builders::Record Builders::user(const QString &code, const QString &name, const QString &password, const QList<int> &grants)
{
    TransactionGuard transaction(m_db);
    // Fpwd holds PasswordHasher's output, and fadmin is always written false.
    const int id = KeyAllocator::insertWithNewKey(m_db, QStringLiteral("tuser"), QStringLiteral("FID"), [&](int key) {
        Sql::insert(m_db, QStringLiteral("tuser"),
                    {{QStringLiteral("FID"), key},
                     {QStringLiteral("Fcode"), code},
                     {QStringLiteral("Fname"), name},
                     {QStringLiteral("Fpwd"), PasswordHasher::hash(password)},
                     {QStringLiteral("fadmin"), false}});
    });
    // Grants run before this function's commit, so a refused grant throws with the user still
    // uncommitted.
    grant(id, grants);
    transaction.commit();
    return Record{id, code, name};
}

void Builders::grant(int userId, const QList<int> &permissions)
{
    TransactionGuard transaction(m_db);
    for (const int permission : permissions) {
        // The caption and the user's code as they read when granted.
        const int written = Sql::exec(m_db,
                                      QStringLiteral("INSERT INTO qxsz (xh, ID, FQXMC, FBH) "
                                                     "SELECT u.FID, p.ID, p.fname, u.Fcode FROM tuser u, qxlb p "
                                                     "WHERE u.FID = ? AND p.ID = ?"),
                                      {userId, permission});
        // The cross join yields one row per existing user and permission pair; an unknown
        // permission or user yields 0 rows and throws.
        if (written != 1)
            refuse(QStringLiteral("permission %1 or user %2 does not exist").arg(permission).arg(userId));
    }
    transaction.commit();
}

Builders::Record Builders::businessType(int list, const QString &number, const QString &name)
{
    // A single row with no transaction guard; the list number goes into Flx unchecked.
    const int id = KeyAllocator::insertWithNewKey(m_db, QStringLiteral("CK_ywlx"), QStringLiteral("FItemID"), [&](int key) {
        Sql::insert(m_db, QStringLiteral("CK_ywlx"),
                    {{QStringLiteral("FItemID"), key},
                     {QStringLiteral("FNumber"), number},
                     {QStringLiteral("FName"), nameOr(name, number)},
                     {QStringLiteral("Flx"), list}});
    });
    return Record{id, number, nameOr(name, number)};
}

DocumentBuilder Builders::receipt(int kind, const QDate &date)
{
    // isReceipt also accepts the stock-take surplus kind, so such documents can be made here too.
    if (!DocumentBuilder::isReceipt(kind))
        refuse(QStringLiteral("%1 is not a receipt kind (1, 2, 11, 9)").arg(kind));
    return DocumentBuilder(m_db, kind, date);
}

DocumentBuilder Builders::issue(int kind, const QDate &date)
{
    if (!DocumentBuilder::isIssue(kind))
        refuse(QStringLiteral("%1 is not an issue kind (30, 31, 41, 39)").arg(kind));
    return DocumentBuilder(m_db, kind, date);
}

DocumentBuilder Builders::transfer(const QDate &date)
{
    return DocumentBuilder(m_db, DocumentBuilder::Transfer, date);
}

DocumentBuilder Builders::stockTake(int kind, const QDate &date)
{
    // Only the two stock-take kinds pass, and only they accept countedLine.
    if (!DocumentBuilder::isStockTake(kind))
        refuse(QStringLiteral("%1 is not a stock-take kind (9 surplus, 39 loss)").arg(kind));
    return DocumentBuilder(m_db, kind, date);
}
