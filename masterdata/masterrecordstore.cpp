/*
 * Reads, validates and writes the master records and groups of one item class, keeping ta_Item and
 * the class's detail table in step. Each add and change runs its checks and writes through save(),
 * which turns a thrown Refusal, or a unique-key violation on the code, into a MasterSaveResult
 * carrying a message and the form position to focus, and rethrows any other database error. Adds
 * run inside KeyAllocator's callback with a fresh FItemID; changes run in their own
 * TransactionGuard. A record's place in the tree comes from its dotted code: the parent is the
 * record whose code is everything before the last dot, and level and full name follow from that
 * parent.
 */
#include "masterdata/masterrecordstore.h"

#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/schemainfo.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

const QString ItemTable = QStringLiteral("ta_Item");
const QString CodeTaken = QStringLiteral("代码重复");
// Dots split a code into levels: 01.002.3 lies under 01.002, which lies under 01.
const QChar CodeSeparator = QLatin1Char('.');
const QString FullNameSeparator = QStringLiteral("_");

// Form positions returned with a refusal so the caller can focus the code (1) or the name (2);
// catalogue columns report their own position.
constexpr int CodePosition = 1;
constexpr int NamePosition = 2;

// 01.002.3 gives 01.002; a code without a dot gives empty, meaning a top-level record.
QString parentCodeOf(const QString &code)
{
    const qsizetype dot = code.lastIndexOf(CodeSeparator);
    return dot < 0 ? QString() : code.left(dot);
}

// True only for strict descendants, ignoring letter case: 01.002 is below 01, but neither 01
// itself nor 010 is.
bool isBelow(const QString &code, const QString &ancestorCode)
{
    return code.startsWith(ancestorCode + CodeSeparator, Qt::CaseInsensitive);
}

// Takes the text before the first dot of the absolute value and drops leading zeros: 123.45 gives
// 3, and 0.5 gives 0 because its lone zero is stripped.
int integerDigitCount(const Decimal &value)
{
    QString digits = value.abs().toString().section(CodeSeparator, 0, 0);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return int(digits.size());
}

} // namespace

// Snapshot of a would-be parent read by findParent; isDetail tells whether adding a child will
// turn a detail record into a group.
struct MasterRecordStore::Parent
{
    int id = 0;
    QString code;
    QString fullName;
    int level = 0;
    bool isDetail = false;
};

// Thrown inside save() to stop with a message for the user; the position defaults to the code
// field.
struct MasterRecordStore::Refusal
{
    QString message;
    int position = CodePosition;
};

// The detail table name passes Sql::checkedIdentifier once and m_table is then spliced directly
// into statements; the length limits of both tables are loaded here, per table.
MasterRecordStore::MasterRecordStore(QSqlDatabase db, int classId, const QString &detailTable)
    : m_db(db)
    , m_classId(classId)
    , m_table(Sql::checkedIdentifier(detailTable))
    , m_catalogue(db, detailTable)
    , m_itemLimits(db, ItemTable)
    , m_detailLimits(db, detailTable)
{
}

// Fixed mapping from class id to detail table; any other id yields an empty name.
QString MasterRecordStore::detailTableOf(int classId)
{
    switch (classId) {
    case 1: return QStringLiteral("ta_lb_zy");
    case 2: return QStringLiteral("ta_lb_bm");
    case 3: return QStringLiteral("ta_lb_ck");
    case 4: return QStringLiteral("ta_lb_gys");
    case 5: return QStringLiteral("ta_lb_kh");
    case 6: return QStringLiteral("ta_lb_wl");
    default: return QString();
    }
}

// Returns nothing when the id is absent or belongs to another class. Detail columns are read only
// when they exist in the table, and a missing detail row, as for a group, leaves detail empty.
// Null numbers stay null and null text becomes empty; boolean yes/no columns are turned into their
// captions, the same text the form shows.
std::optional<MasterRecord> MasterRecordStore::read(int itemId) const
{
    const std::optional<Sql::Row> item = Sql::firstRow(
        m_db,
        QStringLiteral("SELECT FItemID, FNumber, FName, FFullName, FLevel, FParentID, FDetail FROM ta_Item "
                       "WHERE FItemID = ? AND FItemClassID = ?"),
        {itemId, m_classId});
    if (!item)
        return std::nullopt;

    MasterRecord record;
    record.id = itemId;
    record.code = item->text(QStringLiteral("FNumber")).trimmed();
    record.name = item->text(QStringLiteral("FName")).trimmed();
    record.fullName = item->text(QStringLiteral("FFullName")).trimmed();
    record.level = int(item->integer(QStringLiteral("FLevel")));
    record.parentId = int(item->integer(QStringLiteral("FParentID")));
    record.isDetail = item->boolean(QStringLiteral("FDetail"));

    QStringList columns;
    QList<CatalogueColumn> shown;
    for (const CatalogueColumn &column : m_catalogue.detailColumns()) {
        if (SchemaInfo::hasColumn(m_db, m_table, column.name)) {
            columns << Sql::checkedIdentifier(column.name);
            shown << column;
        }
    }
    if (columns.isEmpty())
        return record;
    const std::optional<Sql::Row> detail = Sql::firstRow(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE FItemID = ?").arg(columns.join(QStringLiteral(", ")), m_table), {itemId});
    if (!detail)
        return record;
    for (const CatalogueColumn &column : shown) {
        QVariant value;
        if (detail->isNull(column.name))
            value = column.isNumber() ? QVariant() : QVariant(QString());
        else if (column.isNumber())
            value = QVariant::fromValue(*detail->decimal(column.name));
        else if (column.isYesNo() && SchemaInfo::column(m_db, m_table, column.name).kind == SchemaInfo::Kind::Boolean)
            value = SqlDialect::yesNoCaption(detail->boolean(column.name));
        else
            value = detail->text(column.name).trimmed();
        record.detail.insert(column.name, value);
    }
    return record;
}

// 0 means no text limit; FFullName is stored in both tables, so fullNameLimit picks the tighter of
// the two.
int MasterRecordStore::maxTextLength(const CatalogueColumn &column) const
{
    if (column.isNumber())
        return 0;
    if (column.isDetailColumn())
        return m_detailLimits.textLength(column.name);
    if (column.name.compare(QStringLiteral("FFullName"), Qt::CaseInsensitive) == 0)
        return fullNameLimit();
    return m_itemLimits.textLength(column.name);
}

MasterSaveResult MasterRecordStore::addRecord(const MasterRecordEntry &entry)
{
    return save([&] {
        // Checks that need no new key run before one is taken.
        checkCodeAndName(entry);
        checkListColumnsFilled(entry);
        // Called only for the refusals its value checks throw; the fields are built again when the
        // detail row is written.
        detailFields(entry);
        const QString code = entry.code.trimmed();
        const QString name = entry.name.trimmed();
        MasterSaveResult result;
        result.itemId = KeyAllocator::insertWithNewKey(m_db, ItemTable, QStringLiteral("FItemID"), [&](int key) {
            // The code must be free both in this class's ta_Item rows and in the detail table; a
            // duplicate stored between this check and the insert still reaches save() as a unique
            // violation.
            if (codeTaken(code, 0) || codeTakenInDetailTable(code))
                throw Refusal{CodeTaken};
            std::optional<Parent> parent;
            if (!parentCodeOf(code).isEmpty())
                parent = requireParent(code, QStringLiteral("上级项目组"));
            const QString fullName = parent ? parent->fullName + FullNameSeparator + name : name;
            checkFullName(fullName);
            // New records start as details at the parent's level plus one, or at level 1 with
            // parent 0 at the top.
            insertItem(key, code, name, fullName, parent ? parent->level + 1 : 1, parent ? parent->id : 0, true);
            writeDetailRow(key, entry, fullName, true);
            // Adding a child under a detail parent turns that parent into a group and deletes its
            // detail row.
            if (parent)
                makeGroup(*parent);
            // parent->isDetail is the snapshot from before makeGroup, so this tells whether this
            // very insert converted the parent.
            result.parentBecameGroup = parent && parent->isDetail;
        });
        result.saved = true;
        return result;
    });
}

// Unlike addRecord there are no detail field checks, no detail row, and the code is checked only
// against ta_Item; the notice differs for a nested and a top-level group.
MasterSaveResult MasterRecordStore::addGroup(const MasterRecordEntry &entry)
{
    return save([&] {
        checkCodeAndName(entry);
        const QString code = entry.code.trimmed();
        const QString name = entry.name.trimmed();
        MasterSaveResult result;
        result.itemId = KeyAllocator::insertWithNewKey(m_db, ItemTable, QStringLiteral("FItemID"), [&](int key) {
            if (codeTaken(code, 0))
                throw Refusal{CodeTaken};
            std::optional<Parent> parent;
            if (!parentCodeOf(code).isEmpty())
                parent = requireParent(code, QStringLiteral("上级项目组"));
            const QString fullName = parent ? parent->fullName + FullNameSeparator + name : name;
            checkFullName(fullName);
            insertItem(key, code, name, fullName, parent ? parent->level + 1 : 1, parent ? parent->id : 0, false);
            if (parent)
                makeGroup(*parent);
            result.parentBecameGroup = parent && parent->isDetail;
            result.notice = parent ? QStringLiteral("末级项目组") : QStringLiteral("一级项目组");
        });
        result.saved = true;
        return result;
    });
}

MasterSaveResult MasterRecordStore::changeRecord(int itemId, const MasterRecordEntry &entry)
{
    return change(itemId, entry, false);
}

MasterSaveResult MasterRecordStore::changeGroup(int itemId, const MasterRecordEntry &entry)
{
    return change(itemId, entry, true);
}

// Records and groups change alike: new code, name, parent, level and full
// name, and everything below follows; a group keeps no detail row.
MasterSaveResult MasterRecordStore::change(int itemId, const MasterRecordEntry &entry, bool group)
{
    // One TransactionGuard covers the row update, the parent conversion and the moves below, which
    // commit together; a Refusal thrown midway leaves the transaction uncommitted.
    return save([&] {
        checkCodeAndName(entry);
        if (!group)
            detailFields(entry);
        const QString code = entry.code.trimmed();
        const QString name = entry.name.trimmed();
        TransactionGuard transaction(m_db);
        // Read inside the transaction, so a record deleted meanwhile is refused rather than
        // written again.
        const std::optional<MasterRecord> current = read(itemId);
        if (!current)
            throw Refusal{group ? QStringLiteral("该项目组已被删除，没有保存") : QStringLiteral("该项目已被删除，没有保存")};
        // The record's own id is excluded, so keeping its code, or changing only its letter case,
        // is no clash.
        if (codeTaken(code, itemId))
            throw Refusal{CodeTaken};
        std::optional<Parent> parent;
        if (!parentCodeOf(code).isEmpty()) {
            parent = requireParent(code, group ? QStringLiteral("上级项目组") : QStringLiteral("上级组"));
            // Prevents a cycle: moving 01 to 01.002.5 is refused because its parent 01.002 lies
            // below 01.
            refuseParentBelow(*parent, *current);
        }
        const QString fullName = parent ? parent->fullName + FullNameSeparator + name : name;
        checkFullName(fullName);
        const int level = parent ? parent->level + 1 : 1;
        Sql::Fields fields{{QStringLiteral("FNumber"), code},
                           {QStringLiteral("FName"), name},
                           {QStringLiteral("FFullName"), fullName},
                           {QStringLiteral("FShortNumber"), code},
                           {QStringLiteral("FLevel"), level},
                           {QStringLiteral("FParentID"), parent ? parent->id : 0}};
        // Changing a group sets FDetail false and removes any detail row; changing a record leaves
        // FDetail as stored.
        if (group)
            fields.append({QStringLiteral("FDetail"), false});
        Sql::update(m_db, ItemTable, fields, QStringLiteral("FItemID = ?"), {itemId});
        // A record rewrites its detail row only while it is still a detail; one already turned
        // into a group by a child keeps none.
        if (group)
            Sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE FItemID = ?").arg(m_table), {itemId});
        else if (current->isDetail)
            writeDetailRow(itemId, entry, fullName, false);
        if (parent)
            makeGroup(*parent);
        // Runs after the record's own row is updated, with the old snapshot, so descendants are
        // still found by the old code prefix.
        moveDescendants(*current, code, fullName, level);
        transaction.commit();

        MasterSaveResult result;
        result.saved = true;
        result.itemId = itemId;
        result.parentBecameGroup = parent && parent->isDetail;
        if (group && parent)
            result.notice = QStringLiteral("末级项目");
        return result;
    });
}

// Any Refusal becomes a result with its message and position. Of the database errors, only unique
// violations on the class's code or on the detail table's FNumber become the code-taken message at
// the code field; every other error is rethrown.
template <typename Write>
MasterSaveResult MasterRecordStore::save(Write &&write)
{
    try {
        return write();
    } catch (const Refusal &refusal) {
        MasterSaveResult result;
        result.message = refusal.message;
        result.position = refusal.position;
        return result;
    } catch (const DatabaseError &error) {
        // Another station stored the same code between the check and the write.
        if (error.isUniqueViolationOn(ItemTable, {QStringLiteral("FItemClassID"), QStringLiteral("FNumber")})
            || error.isUniqueViolationOn(m_table, {QStringLiteral("FNumber")})) {
            MasterSaveResult result;
            result.message = CodeTaken;
            result.position = CodePosition;
            return result;
        }
        throw;
    }
}

// Checks stop at the first failure. Splitting on dots catches leading, trailing and doubled dots:
// .01, 01. and 01..2 each give an empty part. A limit of 0 or less is not checked.
void MasterRecordStore::checkCodeAndName(const MasterRecordEntry &entry) const
{
    const QString code = entry.code.trimmed();
    const QString name = entry.name.trimmed();
    if (code.isEmpty())
        throw Refusal{QStringLiteral("代码不能为空"), CodePosition};
    if (name.isEmpty())
        throw Refusal{QStringLiteral("名称不能为空"), NamePosition};
    if (code.split(CodeSeparator).contains(QString()))
        throw Refusal{QStringLiteral("代码中“.”的前后都必须有代码"), CodePosition};
    if (const int limit = m_itemLimits.textLength(QStringLiteral("FNumber")); limit > 0 && code.size() > limit)
        throw Refusal{QStringLiteral("代码不能超过%1个字符").arg(limit), CodePosition};
    if (const int limit = m_itemLimits.textLength(QStringLiteral("FName")); limit > 0 && name.size() > limit)
        throw Refusal{QStringLiteral("名称不能超过%1个字符").arg(limit), NamePosition};
}

// Only columns fed by a value list must be filled, and only the first empty one is reported; its
// message uses the list's caption when the list has one, else the column's.
void MasterRecordStore::checkListColumnsFilled(const MasterRecordEntry &entry) const
{
    for (const CatalogueColumn &column : m_catalogue.detailColumns()) {
        if (!column.hasValueSource() || !entry.detail.value(column.name).toString().trimmed().isEmpty())
            continue;
        const std::optional<ValueSourceList> list = ColumnCatalogue::valueSource(m_db, column.valueSource);
        const QString caption = list && !list->caption.isEmpty() ? list->caption : column.caption;
        throw Refusal{caption + QStringLiteral("不能为空"), column.position};
    }
}

// Builds fields only for catalogue columns that exist in the detail table, each converted and
// checked by detailValue, which can throw a Refusal.
Sql::Fields MasterRecordStore::detailFields(const MasterRecordEntry &entry) const
{
    Sql::Fields fields;
    for (const CatalogueColumn &column : m_catalogue.detailColumns()) {
        if (SchemaInfo::hasColumn(m_db, m_table, column.name))
            fields << Sql::Field{column.name, detailValue(column, entry.detail.value(column.name))};
    }
    return fields;
}

// Numbers may arrive as a Decimal or as text to parse; an invalid or null value becomes SQL NULL.
// With 5 integer digits allowed, 123456.7 has 6 and is refused; a negative digit count skips the
// check.
QVariant MasterRecordStore::detailValue(const CatalogueColumn &column, const QVariant &value) const
{
    if (column.isNumber()) {
        std::optional<Decimal> number;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            number = value.value<Decimal>();
        } else if (value.isValid() && !value.isNull()) {
            const Decimal::Parsed parsed = Decimal::parseInput(value.toString());
            if (!parsed.error.isEmpty())
                throw Refusal{column.caption + QStringLiteral("：") + parsed.error, column.position};
            number = parsed.value;
        }
        if (!number)
            return QVariant();
        const int digits = m_detailLimits.integerDigits(column.name);
        if (digits >= 0 && integerDigitCount(*number) > digits)
            throw Refusal{column.caption + QStringLiteral("超出了数值范围"), column.position};
        return QVariant::fromValue(*number);
    }

    const QString text = value.toString().trimmed();
    // Boolean yes/no columns store the truth of the text, and text the dialect cannot read is
    // stored as false; other columns keep the trimmed text, limit permitting.
    if (column.isYesNo() && SchemaInfo::column(m_db, m_table, column.name).kind == SchemaInfo::Kind::Boolean)
        return SqlDialect::yesNoValue(text).value_or(false);
    if (const int limit = m_detailLimits.textLength(column.name); limit > 0 && text.size() > limit)
        throw Refusal{column.caption + QStringLiteral("不能超过%1个字符").arg(limit), column.position};
    return text;
}

// The full name is written to both tables, so the smaller positive limit wins: item 80 and detail
// 60 give 60, item 0 and detail 60 give 60, item 80 and detail 0 give 80.
int MasterRecordStore::fullNameLimit() const
{
    const int itemLimit = m_itemLimits.textLength(QStringLiteral("FFullName"));
    const int detailLimit = m_detailLimits.textLength(QStringLiteral("FFullName"));
    if (itemLimit <= 0 || (detailLimit > 0 && detailLimit < itemLimit))
        return detailLimit;
    return itemLimit;
}

void MasterRecordStore::checkFullName(const QString &fullName) const
{
    const int limit = fullNameLimit();
    if (limit > 0 && fullName.size() > limit)
        throw Refusal{QStringLiteral("全名（上级全名加名称）不能超过%1个字符").arg(limit), NamePosition};
}

// Compares through the dialect's code key against the lowercased input, so codes that differ only
// in letter case count as taken; adds pass 0 as exceptItemId.
bool MasterRecordStore::codeTaken(const QString &code, int exceptItemId) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    return Sql::exists(m_db,
                       QStringLiteral("SELECT 1 FROM ta_Item WHERE FItemClassID = ? AND %1 = LOWER(?) AND FItemID <> ?")
                           .arg(dialect.codeKey(QStringLiteral("FNumber"))),
                       {m_classId, code, exceptItemId});
}

// Checks every row of the detail table, with no class condition or excluded item; only addRecord
// calls it.
bool MasterRecordStore::codeTakenInDetailTable(const QString &code) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    return Sql::exists(m_db,
                       QStringLiteral("SELECT 1 FROM %1 WHERE %2 = LOWER(?)").arg(m_table, dialect.codeKey(QStringLiteral("FNumber"))),
                       {code});
}

// Finds the row whose code equals everything before the last dot, matched by code key as in
// codeTaken.
std::optional<MasterRecordStore::Parent> MasterRecordStore::findParent(const QString &code) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const std::optional<Sql::Row> row = Sql::firstRow(
        m_db,
        QStringLiteral("SELECT FItemID, FNumber, FFullName, FLevel, FDetail FROM ta_Item WHERE FItemClassID = ? AND %1 = LOWER(?)")
            .arg(dialect.codeKey(QStringLiteral("FNumber"))),
        {m_classId, parentCodeOf(code)});
    if (!row)
        return std::nullopt;
    return Parent{int(row->integer(QStringLiteral("FItemID"))), row->text(QStringLiteral("FNumber")).trimmed(),
                  row->text(QStringLiteral("FFullName")).trimmed(), int(row->integer(QStringLiteral("FLevel"))),
                  row->boolean(QStringLiteral("FDetail"))};
}

// missingSuffix completes the message that follows the missing parent code.
MasterRecordStore::Parent MasterRecordStore::requireParent(const QString &code, const QString &missingSuffix) const
{
    const std::optional<Parent> parent = findParent(code);
    if (!parent)
        throw Refusal{QStringLiteral("没有") + parentCodeOf(code) + missingSuffix, CodePosition};
    // A detail record that documents use cannot become a group: its documents would lose it.
    if (parent->isDetail && isUsedByDocuments(parent->id))
        throw Refusal{QStringLiteral("%1已有业务发生，不能作为上级项目组").arg(parent->code), CodePosition};
    return *parent;
}

void MasterRecordStore::refuseParentBelow(const Parent &parent, const MasterRecord &record) const
{
    if (parent.id == record.id || isBelow(parent.code, record.code))
        throw Refusal{QStringLiteral("上级项目组不能是它自己或它的下级"), CodePosition};
}

// The document column that names a record depends on the class: class 3 checks two columns,
// classes 4 and 5 share FSupplyID, class 6 checks document entries, and any other class is never
// in use.
bool MasterRecordStore::isUsedByDocuments(int itemId) const
{
    switch (m_classId) {
    case 1:
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill WHERE FEmpID = ?"), {itemId});
    case 2:
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill WHERE FDeptID = ?"), {itemId});
    case 3:
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill WHERE ckid = ? OR ykid = ?"), {itemId, itemId});
    case 4:
    case 5:
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBill WHERE FSupplyID = ?"), {itemId});
    case 6:
        return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM CK_StockBillEntry WHERE FItemID = ?"), {itemId});
    default:
        return false;
    }
}

// On a parent that is already a group both statements change nothing.
void MasterRecordStore::makeGroup(const Parent &parent)
{
    Sql::update(m_db, ItemTable, {{QStringLiteral("FDetail"), false}}, QStringLiteral("FItemID = ?"), {parent.id});
    Sql::exec(m_db, QStringLiteral("DELETE FROM %1 WHERE FItemID = ?").arg(m_table), {parent.id});
}

// FShortNumber is stored equal to the full code.
void MasterRecordStore::insertItem(int key, const QString &code, const QString &name, const QString &fullName, int level,
                                   int parentId, bool isDetail)
{
    Sql::insert(m_db, ItemTable,
                {{QStringLiteral("FItemID"), key},
                 {QStringLiteral("FNumber"), code},
                 {QStringLiteral("FName"), name},
                 {QStringLiteral("FItemClassID"), m_classId},
                 {QStringLiteral("FLevel"), level},
                 {QStringLiteral("FDetail"), isDetail},
                 {QStringLiteral("FParentID"), parentId},
                 {QStringLiteral("FFullName"), fullName},
                 {QStringLiteral("FShortNumber"), code}});
}

// The detail row repeats code, name and full name beside the catalogue fields; on a change, an
// update that touches no row falls through to an insert with FItemID put first.
void MasterRecordStore::writeDetailRow(int itemId, const MasterRecordEntry &entry, const QString &fullName, bool insert)
{
    Sql::Fields fields{{QStringLiteral("FNumber"), entry.code.trimmed()},
                       {QStringLiteral("FName"), entry.name.trimmed()},
                       {QStringLiteral("FFullName"), fullName}};
    fields << detailFields(entry);
    // A detail record whose row went missing gets it back.
    if (!insert && Sql::update(m_db, m_table, fields, QStringLiteral("FItemID = ?"), {itemId}) > 0)
        return;
    fields.prepend({QStringLiteral("FItemID"), itemId});
    Sql::insert(m_db, m_table, fields);
}

// Nothing runs when code, full name and level are all unchanged. Descendants are matched by
// comparing a prefix of FNumber, of the old code plus a dot, without regard to case, so a sibling
// such as 010 is never touched.
void MasterRecordStore::moveDescendants(const MasterRecord &record, const QString &newCode, const QString &newFullName,
                                        int newLevel)
{
    const QString oldPrefix = record.code + CodeSeparator;
    const QString newPrefix = newCode + CodeSeparator;
    if (record.code == newCode && record.fullName == newFullName && record.level == newLevel)
        return;
    const QString below = QStringLiteral("FItemClassID = ? AND LOWER(SUBSTR(FNumber, 1, %1)) = LOWER(?)");

    // Full names below grow or shrink with the group's own; refuse before
    // anything is written when one would no longer fit.
    const QVariant longest = Sql::scalar(
        m_db, QStringLiteral("SELECT MAX(LENGTH(FFullName)) FROM ta_Item WHERE ") + below.arg(oldPrefix.size()),
        {m_classId, oldPrefix});
    const int limit = fullNameLimit();
    // Example: the longest full name below is 50 characters and the group's own grows from 10 to
    // 25 with a limit of 60; 50 + 25 - 10 = 65 is over 60, so the change is refused.
    if (!longest.isNull() && limit > 0 && longest.toLongLong() + newFullName.size() - record.fullName.size() > limit)
        throw Refusal{QStringLiteral("下级项目的全名将超过%1个字符，请缩短名称").arg(limit), NamePosition};

    // One statement swaps the prefix and shifts every level by the same difference: moving 01 to
    // 02.03 turns 01.005 into 02.03.005 and adds 1 to its level.
    if (record.code != newCode || newLevel != record.level) {
        Sql::exec(m_db,
                  QStringLiteral("UPDATE ta_Item SET FNumber = %1, FShortNumber = %1, FLevel = FLevel + ? WHERE ")
                          .arg(QStringLiteral("? || SUBSTR(FNumber, %1)").arg(oldPrefix.size() + 1))
                      + below.arg(oldPrefix.size()),
                  {newPrefix, newPrefix, newLevel - record.level, m_classId, oldPrefix});
    }

    // Full names, parents before children.
    const QVariant deepest = Sql::scalar(
        m_db, QStringLiteral("SELECT MAX(FLevel) FROM ta_Item WHERE ") + below.arg(newPrefix.size()), {m_classId, newPrefix});
    // Descendants are now found by the new prefix. Full names are rebuilt one level at a time from
    // each parent's already updated name, joined by '_' as FullNameSeparator; with no descendants
    // the maximum is NULL and the loop does not run. The detail rows are then copied the new code
    // and full name from ta_Item.
    for (int level = newLevel + 1; !deepest.isNull() && level <= deepest.toInt(); ++level) {
        Sql::exec(m_db,
                  QStringLiteral("UPDATE ta_Item SET FFullName = (SELECT p.FFullName FROM ta_Item p WHERE p.FItemID = "
                                 "ta_Item.FParentID) || '_' || FName WHERE FLevel = ? AND ")
                      + below.arg(newPrefix.size()),
                  {level, m_classId, newPrefix});
    }

    // The detail rows carry the code and full name the documents look records up by.
    Sql::exec(m_db,
              QStringLiteral("UPDATE %1 SET FNumber = (SELECT i.FNumber FROM ta_Item i WHERE i.FItemID = %1.FItemID), "
                             "FFullName = (SELECT i.FFullName FROM ta_Item i WHERE i.FItemID = %1.FItemID) "
                             "WHERE FItemID IN (SELECT FItemID FROM ta_Item WHERE ")
                      .arg(m_table)
                  + below.arg(newPrefix.size()) + QStringLiteral(")"),
              {m_classId, newPrefix});
}
