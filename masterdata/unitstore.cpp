/*
 * Keeps the unit-of-measure table tjldw: it lists the rows, and it adds or changes a row only
 * after check has passed the trimmed entry. A unique violation that the database raises after the
 * checks is turned into the same refusal the check gives, and any other DatabaseError is passed on
 * to the caller. New keys come from KeyAllocator.
 */
#include "masterdata/unitstore.h"

#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/sqlexec.h"

namespace {

const QString Table = QStringLiteral("tjldw");

UnitSaveResult refused(UnitSaveResult::Field field, const QString &message)
{
    UnitSaveResult result;
    result.field = field;
    result.message = message;
    return result;
}

UnitRecord unitOf(const Sql::Row &row)
{
    UnitRecord unit;
    unit.key = int(row.integer(QStringLiteral("bh")));
    unit.number = row.text(QStringLiteral("FNumber"));
    unit.name = row.text(QStringLiteral("FName"));
    // A NULL xs leaves the optional empty, which units() sorts first and which sequenceValue
    // writes back as NULL.
    if (!row.isNull(QStringLiteral("xs")))
        unit.sequence = int(row.integer(QStringLiteral("xs")));
    return unit;
}

QVariant sequenceValue(const std::optional<int> &sequence)
{
    // An empty optional becomes a null QVariant, so the column is stored as SQL NULL and never as
    // 0.
    return sequence ? QVariant(*sequence) : QVariant();
}

} // namespace

UnitStore::UnitStore(QSqlDatabase db) : m_db(std::move(db)) {}

QList<UnitRecord> UnitStore::units() const
{
    QList<UnitRecord> units;
    // Rows with no sequence sort first (0 before 1), then come the rest by xs, with bh breaking
    // ties; for example, keys 5, 3 and 4 with xs NULL, 2 and 1 come out as 5, 4, 3.
    const Sql::Rows rows = Sql::rows(m_db, QStringLiteral("SELECT bh, FNumber, FName, xs FROM tjldw "
                                                          "ORDER BY CASE WHEN xs IS NULL THEN 0 ELSE 1 END, xs, bh"));
    for (const Sql::Row &row : rows)
        units.append(unitOf(row));
    return units;
}

UnitSaveResult UnitStore::add(const UnitEntry &entry) const
{
    // With no own key, any existing row that has the same code or name counts as a duplicate.
    UnitSaveResult result = check(entry, std::nullopt);
    if (!result.saved())
        return result;
    try {
        // The lambda writes the row under the key it is given, and the allocator's return value
        // becomes the key of the saved unit.
        result.unit.key = KeyAllocator::insertWithNewKey(m_db, Table, QStringLiteral("bh"), [&](int key) {
            Sql::insert(m_db, Table,
                        {{QStringLiteral("bh"), key},
                         {QStringLiteral("FNumber"), result.unit.number},
                         {QStringLiteral("FName"), result.unit.name},
                         {QStringLiteral("xs"), sequenceValue(result.unit.sequence)}});
        });
    } catch (const DatabaseError &error) {
        // Only uniqueness on FNumber or FName becomes a refusal; every other database error is
        // rethrown.
        if (const auto refusal = refusalOf(error))
            return *refusal;
        throw;
    }
    return result;
}

UnitSaveResult UnitStore::change(int key, const UnitEntry &entry) const
{
    UnitSaveResult result = check(entry, key);
    if (!result.saved())
        return result;
    // The key is set before the update so that the saved result carries it.
    result.unit.key = key;
    try {
        Sql::update(m_db, Table,
                    {{QStringLiteral("FNumber"), result.unit.number},
                     {QStringLiteral("FName"), result.unit.name},
                     {QStringLiteral("xs"), sequenceValue(result.unit.sequence)}},
                    QStringLiteral("bh = ?"), {key});
    } catch (const DatabaseError &error) {
        if (const auto refusal = refusalOf(error))
            return *refusal;
        throw;
    }
    return result;
}

void UnitStore::remove(int key) const
{
    Sql::exec(m_db, QStringLiteral("DELETE FROM tjldw WHERE bh = ?"), {key});
}

UnitSaveResult UnitStore::check(const UnitEntry &entry, std::optional<int> ownKey) const
{
    using Field = UnitSaveResult::Field;
    // The checks run in a fixed order (empty code, taken code, empty name, taken name, sequence),
    // and the first one that fails decides the message and the field. The trimmed values are what
    // gets compared and stored.
    const QString number = entry.number.trimmed();
    if (number.isEmpty())
        return refused(Field::Code, QStringLiteral("代码不能为空"));
    if (taken(QStringLiteral("FNumber"), number, ownKey))
        return refused(Field::Code, QStringLiteral("代码重复"));
    const QString name = entry.name.trimmed();
    if (name.isEmpty())
        return refused(Field::Name, QStringLiteral("名称不能为空"));
    if (taken(QStringLiteral("FName"), name, ownKey))
        return refused(Field::Name, QStringLiteral("名称重复"));

    UnitSaveResult result;
    result.unit.number = number;
    result.unit.name = name;
    const QString sequence = entry.sequence.trimmed();
    // A blank sequence leaves the optional unset. "12" becomes 12, while "1.5", "abc" or a number
    // too large for int make toInt fail and are refused.
    if (!sequence.isEmpty()) {
        bool whole = false;
        const int value = sequence.toInt(&whole);
        if (!whole)
            return refused(Field::Sequence, QStringLiteral("序号必须是整数"));
        result.unit.sequence = value;
    }
    return result;
}

bool UnitStore::taken(const QString &column, const QString &value, std::optional<int> ownKey) const
{
    // The column name goes through checkedIdentifier before it is spliced into the SQL; the value
    // itself is bound.
    const QString condition = QStringLiteral("SELECT 1 FROM tjldw WHERE %1 = ?").arg(Sql::checkedIdentifier(column));
    // Excluding the unit's own row lets a change keep its own code. For example, change(4, "kg")
    // on unit 4, whose code is already "kg", finds no other row and passes.
    if (ownKey)
        return Sql::exists(m_db, condition + QStringLiteral(" AND bh <> ?"), {value, *ownKey});
    return Sql::exists(m_db, condition, {value});
}

std::optional<UnitSaveResult> UnitStore::refusalOf(const DatabaseError &error)
{
    // FNumber is tested first, so a violation that names both columns is reported as a duplicate
    // code.
    if (error.isUniqueViolationOn(Table, {QStringLiteral("FNumber")}))
        return refused(UnitSaveResult::Field::Code, QStringLiteral("代码重复"));
    if (error.isUniqueViolationOn(Table, {QStringLiteral("FName")}))
        return refused(UnitSaveResult::Field::Name, QStringLiteral("名称重复"));
    return std::nullopt;
}
