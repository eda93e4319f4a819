/*
 * Reads and writes the product tree (ck_cpbl), each series' component tree (ck_bom) and the
 * components chosen for each product (ck_bpbom) over one database connection. Queries build their
 * text with the connection's SqlDialect for code keys, booleans and LIKE escaping, and pass values
 * as bound parameters through the Sql helpers. Adding runs a check first, then inserts under a key
 * from KeyAllocator; a unique-constraint failure on code or name becomes the same refusal the
 * check gives, and other database errors propagate. Deleting runs inside a transaction and refuses
 * while products still hang under the one being removed.
 */
#include "bom/bomstore.h"

#include "data/databaseerror.h"
#include "data/keyallocator.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

const QString ProductTable = QStringLiteral("ck_cpbl");
const QString ComponentTable = QStringLiteral("ck_bom");
const QString ChoiceTable = QStringLiteral("ck_bpbom");
// The key column handed to KeyAllocator for both the product and component tables.
const QString KeyColumn = QStringLiteral("FItemID");

BomProduct productFromRow(const Sql::Row &row)
{
    BomProduct product;
    product.id = int(row.integer(QStringLiteral("FItemID")));
    product.number = row.text(QStringLiteral("FNumber"));
    product.name = row.text(QStringLiteral("FName"));
    product.level = int(row.integer(QStringLiteral("FLevel")));
    product.parentId = int(row.integer(QStringLiteral("FParentID")));
    return product;
}

BomComponent componentFromRow(const Sql::Row &row)
{
    BomComponent component;
    component.id = int(row.integer(QStringLiteral("FItemID")));
    // In ck_bom, FItemClassID holds the owning series; in ck_bpbom the same column holds the
    // product.
    component.seriesId = int(row.integer(QStringLiteral("FItemClassID")));
    component.number = row.text(QStringLiteral("FNumber"));
    component.name = row.text(QStringLiteral("FName"));
    component.parentId = int(row.integer(QStringLiteral("FParentID")));
    component.isPart = row.boolean(QStringLiteral("FDetail"));
    return component;
}

// Prefixed with b., so the same list works for ck_bom alone and for the ck_bpbom join, where both
// tables have FItemID.
const QString ComponentColumns =
    QStringLiteral("b.FItemID, b.FItemClassID, b.FNumber, b.FName, b.FParentID, b.FDetail");

} // namespace

BomStore::BomStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QList<BomProduct> BomStore::products() const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    // Ordered by parent, then code key, then key, so siblings come out in code order; the trees
    // place rows in two passes, so parents need not come first.
    const QString text = QStringLiteral("SELECT FItemID, FNumber, FName, FLevel, FParentID FROM ck_cpbl "
                                        "ORDER BY FParentID, %1, FItemID")
                             .arg(dialect.codeKey(QStringLiteral("FNumber")));
    QList<BomProduct> products;
    for (const Sql::Row &row : Sql::rows(m_db, text))
        products << productFromRow(row);
    return products;
}

std::optional<BomProduct> BomStore::product(int productId) const
{
    const auto row = Sql::firstRow(
        m_db, QStringLiteral("SELECT FItemID, FNumber, FName, FLevel, FParentID FROM ck_cpbl WHERE FItemID = ?"),
        {productId});
    if (!row)
        return std::nullopt;
    return productFromRow(*row);
}

QList<BomComponent> BomStore::seriesComponents(int seriesId) const
{
    return components(QStringLiteral("FROM ck_bom b WHERE b.FItemClassID = ?"), {seriesId});
}

QList<BomComponent> BomStore::chosenComponents(int productId) const
{
    // A choice whose component no longer exists is left out.
    return components(QStringLiteral("FROM ck_bpbom a JOIN ck_bom b ON b.FItemID = a.FItemID WHERE a.FItemClassID = ?"),
                      {productId});
}

std::optional<BomComponent> BomStore::component(int componentId) const
{
    // The first row found is returned, and none gives nullopt.
    const QList<BomComponent> found = components(QStringLiteral("FROM ck_bom b WHERE b.FItemID = ?"), {componentId});
    if (found.isEmpty())
        return std::nullopt;
    return found.constFirst();
}

QList<BomComponent> BomStore::seriesParts(int seriesId, const QString &codePrefix) const
{
    return partsByPrefix(QStringLiteral("FROM ck_bom b WHERE b.FItemClassID = ?"), seriesId, codePrefix);
}

QList<BomComponent> BomStore::chosenParts(int productId, const QString &codePrefix) const
{
    return partsByPrefix(QStringLiteral("FROM ck_bpbom a JOIN ck_bom b ON b.FItemID = a.FItemID WHERE a.FItemClassID = ?"),
                         productId, codePrefix);
}

QList<BomComponent> BomStore::components(const QString &condition, const QVariantList &values) const
{
    // condition begins with FROM, so callers choose the tables and the filter; rows come out by
    // parent, then key.
    const QString text =
        QStringLiteral("SELECT %1 %2 ORDER BY b.FParentID, b.FItemID").arg(ComponentColumns, condition);
    QList<BomComponent> found;
    for (const Sql::Row &row : Sql::rows(m_db, text, values))
        found << componentFromRow(row);
    return found;
}

QList<BomComponent> BomStore::partsByPrefix(const QString &condition, int ownerId, const QString &codePrefix) const
{
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    const QString code = dialect.codeKey(QStringLiteral("b.FNumber"));
    // Selects only parts (FDetail true) whose code key starts with the typed prefix, in code
    // order; %4 appears in both the filter and the ORDER BY.
    const QString text = QStringLiteral("SELECT %1 %2 AND b.FDetail = %3 AND %4 LIKE LOWER(?)%5 ORDER BY %4, b.FItemID")
                             .arg(ComponentColumns, condition, dialect.boolLiteral(true), code,
                                  SqlDialect::likeEscapeClause());
    // The prefix is trimmed and its LIKE wildcards escaped, so a typed % or _ matches literally;
    // then % is appended, so "A1" matches "A1", "A10" and so on.
    const QString pattern = SqlDialect::escapeLikeText(codePrefix.trimmed()) + QLatin1Char('%');
    QList<BomComponent> found;
    for (const Sql::Row &row : Sql::rows(m_db, text, {ownerId, pattern}))
        found << componentFromRow(row);
    return found;
}

BomSaveResult BomStore::checkProduct(const QString &code, const QString &name) const
{
    // Code is checked before name, so when both are empty the code box is the one blamed.
    if (code.isEmpty())
        return BomSaveResult::refused(BomSaveResult::Refusal::EmptyCode);
    if (name.isEmpty())
        return BomSaveResult::refused(BomSaveResult::Refusal::EmptyName);
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    // Codes are unique across the whole product table, whatever the level, so a standard product
    // cannot reuse a series' code.
    const QString sameCode = QStringLiteral("SELECT 1 FROM ck_cpbl WHERE %1 = LOWER(?)")
                                 .arg(dialect.codeKey(QStringLiteral("FNumber")));
    if (Sql::exists(m_db, sameCode, {code}))
        return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateCode);
    const QString sameName = QStringLiteral("SELECT 1 FROM ck_cpbl WHERE %1 = LOWER(?)")
                                 .arg(dialect.codeKey(QStringLiteral("FName")));
    if (Sql::exists(m_db, sameName, {name}))
        return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateName);
    // saved(0) only means the check passed; no row exists yet.
    return BomSaveResult::saved(0);
}

BomSaveResult BomStore::checkComponent(int seriesId, const QString &code, const QString &name) const
{
    if (code.isEmpty())
        return BomSaveResult::refused(BomSaveResult::Refusal::EmptyCode);
    if (name.isEmpty())
        return BomSaveResult::refused(BomSaveResult::Refusal::EmptyName);
    const SqlDialect dialect = SqlDialect::forDatabase(m_db);
    // Unlike products, component codes and names need only be unique within one series.
    const QString sameCode = QStringLiteral("SELECT 1 FROM ck_bom WHERE FItemClassID = ? AND %1 = LOWER(?)")
                                 .arg(dialect.codeKey(QStringLiteral("FNumber")));
    if (Sql::exists(m_db, sameCode, {seriesId, code}))
        return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateCode);
    const QString sameName = QStringLiteral("SELECT 1 FROM ck_bom WHERE FItemClassID = ? AND %1 = LOWER(?)")
                                 .arg(dialect.codeKey(QStringLiteral("FName")));
    if (Sql::exists(m_db, sameName, {seriesId, name}))
        return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateName);
    return BomSaveResult::saved(0);
}

BomSaveResult BomStore::addSeries(const QString &code, const QString &name)
{
    return addProduct(BomProduct::Series, 0, code, name, {});
}

BomSaveResult BomStore::addStandardProduct(int seriesId, const QString &code, const QString &name,
                                           const QList<int> &componentIds)
{
    return addProduct(BomProduct::StandardProduct, seriesId, code, name, componentIds);
}

BomSaveResult BomStore::addProduct(int level, int parentId, const QString &typedCode, const QString &typedName,
                                   const QList<int> &componentIds)
{
    // Trimmed before checking and storing, so " A " and "A" are the same code.
    const QString code = typedCode.trimmed();
    const QString name = typedName.trimmed();
    const BomSaveResult check = checkProduct(code, name);
    if (!check.isSaved())
        return check;
    // Repeated ids are dropped in first-seen order, so each component gets one choice row.
    QList<int> chosen;
    for (int componentId : componentIds) {
        if (!chosen.contains(componentId))
            chosen << componentId;
    }
    try {
        const int id = KeyAllocator::insertWithNewKey(m_db, ProductTable, KeyColumn, [&](int key) {
            // FFullName and FShortNumber simply repeat the code; FDetail is false for every
            // product row.
            Sql::insert(m_db, ProductTable,
                        {{QStringLiteral("FItemID"), key},
                         {QStringLiteral("FNumber"), code},
                         {QStringLiteral("FName"), name},
                         {QStringLiteral("FLevel"), level},
                         {QStringLiteral("FDetail"), false},
                         {QStringLiteral("FParentID"), parentId},
                         {QStringLiteral("FFullName"), code},
                         {QStringLiteral("FShortNumber"), code}});
            // Each choice row points at this product through FItemClassID and is written with the
            // same new key, inside the same callback.
            for (int componentId : chosen)
                Sql::insert(m_db, ChoiceTable,
                            {{QStringLiteral("FItemClassID"), key}, {QStringLiteral("FItemID"), componentId}});
        });
        return BomSaveResult::saved(id);
    } catch (const DatabaseError &error) {
        // Another station stored the same code or name after the check.
        if (error.isUniqueViolationOn(ProductTable, {QStringLiteral("FNumber")}))
            return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateCode);
        if (error.isUniqueViolationOn(ProductTable, {QStringLiteral("FName")}))
            return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateName);
        // Any other database failure is rethrown unchanged.
        throw;
    }
}

BomSaveResult BomStore::addComponentGroup(int seriesId, int parentComponentId, const QString &typedCode,
                                          const QString &typedName)
{
    const QString code = typedCode.trimmed();
    const QString name = typedName.trimmed();
    const BomSaveResult check = checkComponent(seriesId, code, name);
    if (!check.isSaved())
        return check;
    try {
        const int id = KeyAllocator::insertWithNewKey(m_db, ComponentTable, KeyColumn, [&](int key) {
            // Groups are stored with FLevel 1 and FDetail false, so they are assemblies, never
            // parts, and partsByPrefix() does not list them.
            Sql::insert(m_db, ComponentTable,
                        {{QStringLiteral("FItemID"), key},
                         {QStringLiteral("FItemClassID"), seriesId},
                         {QStringLiteral("FNumber"), code},
                         {QStringLiteral("FName"), name},
                         {QStringLiteral("FParentID"), parentComponentId},
                         {QStringLiteral("FLevel"), 1},
                         {QStringLiteral("FDetail"), false},
                         {QStringLiteral("FFullName"), code},
                         {QStringLiteral("FShortNumber"), code}});
        });
        return BomSaveResult::saved(id);
    } catch (const DatabaseError &error) {
        // The unique key here spans series and code, matching the per-series check above.
        if (error.isUniqueViolationOn(ComponentTable, {QStringLiteral("FItemClassID"), QStringLiteral("FNumber")}))
            return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateCode);
        if (error.isUniqueViolationOn(ComponentTable, {QStringLiteral("FItemClassID"), QStringLiteral("FName")}))
            return BomSaveResult::refused(BomSaveResult::Refusal::DuplicateName);
        throw;
    }
}

bool BomStore::hasDependentProducts(int productId) const
{
    // Any product naming this one as parent counts, whatever its level.
    return Sql::exists(m_db, QStringLiteral("SELECT 1 FROM ck_cpbl WHERE FParentID = ?"), {productId});
}

BomStore::DeleteOutcome BomStore::deleteSeries(int seriesId)
{
    return deleteProduct(seriesId, BomProduct::Series);
}

BomStore::DeleteOutcome BomStore::deleteStandardProduct(int productId)
{
    return deleteProduct(productId, BomProduct::StandardProduct);
}

BomStore::DeleteOutcome BomStore::deleteProduct(int productId, int level)
{
    TransactionGuard transaction(m_db);
    // The level must match too, so deleteSeries() cannot remove a standard product with the same
    // key, nor the reverse.
    if (!Sql::exists(m_db, QStringLiteral("SELECT 1 FROM ck_cpbl WHERE FItemID = ? AND FLevel = ?"), {productId, level}))
        return DeleteOutcome::NotFound;
    // A product left without its parent could no longer be placed in the tree.
    if (hasDependentProducts(productId))
        return DeleteOutcome::HasDependentProducts;
    Sql::exec(m_db, QStringLiteral("DELETE FROM ck_cpbl WHERE FItemID = ?"), {productId});
    // Only a series owns component rows, so deleting one takes its whole component tree.
    if (level == BomProduct::Series)
        Sql::exec(m_db, QStringLiteral("DELETE FROM ck_bom WHERE FItemClassID = ?"), {productId});
    // Choice rows keyed to this product are removed for either level.
    Sql::exec(m_db, QStringLiteral("DELETE FROM ck_bpbom WHERE FItemClassID = ?"), {productId});
    // Commit is reached only on the deleting path; the early returns leave the transaction
    // uncommitted.
    transaction.commit();
    return DeleteOutcome::Deleted;
}
