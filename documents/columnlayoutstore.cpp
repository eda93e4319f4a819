/*
 * Reads and writes the per-column widths of one kind's line grid in its layout table. The
 * constructor reduces the kind's filter to a bare condition once. Reading puts that condition
 * after WHERE, and saving puts it, followed by AND, in front of the lid and xs test.
 */
#include "documents/columnlayoutstore.h"

#include "data/preparedstatement.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

#include <QRegularExpression>

#include <utility>

namespace {

// The kinds table words the condition as the head of a WHERE clause
// ("djlx=30 and "); alone it is "djlx=30".
QString standalone(const QString &filter)
{
    // Example: "djlx=30 and " is trimmed to "djlx=30 and", the regex strips " and", and the result
    // is "djlx=30". An empty filter stays empty.
    static const QRegularExpression trailingAnd(QStringLiteral("\\s+and\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return filter.trimmed().remove(trailingAnd).trimmed();
}

} // namespace

// The table name is spliced into SQL text, so it passes checkedIdentifier first.
ColumnLayoutStore::ColumnLayoutStore(QSqlDatabase layoutDb, const DocumentKind &kind)
    : m_db(std::move(layoutDb))
    , m_table(Sql::checkedIdentifier(kind.layoutTable))
    , m_kindCondition(standalone(kind.layoutFilter))
{
}

QList<int> ColumnLayoutStore::widths() const
{
    const QString where = m_kindCondition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_kindCondition;
    const Sql::Rows rows =
        Sql::rows(m_db, QStringLiteral("SELECT lid, colwith, xs FROM %1%2 ORDER BY lid").arg(m_table, where));
    QList<int> widths;
    widths.reserve(rows.size());
    for (const Sql::Row &row : rows)
        widths.append(row.boolean(QStringLiteral("xs")) ? int(row.integer(QStringLiteral("colwith"))) : 0);
    return widths;
}

void ColumnLayoutStore::saveWidths(const QList<int> &widths)
{
    const QString kind = m_kindCondition.isEmpty() ? QString() : m_kindCondition + QStringLiteral(" AND ");
    TransactionGuard guard(m_db);
    PreparedStatement update(
        m_db, QStringLiteral("UPDATE %1 SET colwith = ? WHERE %2lid = ? AND xs = ?").arg(m_table, kind));
    for (int column = 0; column < widths.size(); ++column) {
        // The column index is bound as lid. Widths of 0 or less are skipped, and xs = true leaves
        // hidden rows untouched.
        if (widths.at(column) > 0)
            update.run({widths.at(column), column, true});
    }
    guard.commit();
}
