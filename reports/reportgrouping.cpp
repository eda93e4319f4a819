/*
 * Maps the grouping column names held in CK_hzfs rows onto fixed SQL expressions, and reads those
 * rows. idExpression and recordJoinKey look names up, trimmed and lower-cased, in two static
 * tables and return none for anything unknown. recordColumn uses recordJoinKey as its check. read
 * and choices query CK_hzfs filtered by the kind code.
 */
#include "reports/reportgrouping.h"

#include "data/sqlexec.h"

#include <QHash>

namespace {

// Grouping id column → the expression that gives the group's record id.
const QHash<QString, QString> &idExpressions()
{
    // Built once on first use. The keys are lower case to match the lowered lookup.
    static const QHash<QString, QString> expressions{
        {QStringLiteral("fsupplyid"), QStringLiteral("b.FSupplyID")}, {QStringLiteral("fparentid"), QStringLiteral("m.FParentID")},
        {QStringLiteral("fdeptid"), QStringLiteral("b.FDeptID")},     {QStringLiteral("ckid"), QStringLiteral("b.ckid")},
        {QStringLiteral("ykid"), QStringLiteral("b.ykid")},           {QStringLiteral("fempid"), QStringLiteral("b.FEmpID")},
    };
    return expressions;
}

// Prefix of a name or number column → the id the group's record is found by.
const QHash<QString, QString> &recordKeys()
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("gk"), QStringLiteral("b.FSupplyID")}, {QStringLiteral("wl"), QStringLiteral("m.FParentID")},
        {QStringLiteral("bm"), QStringLiteral("b.FDeptID")},   {QStringLiteral("ck"), QStringLiteral("b.ckid")},
        {QStringLiteral("yk"), QStringLiteral("b.ykid")},      {QStringLiteral("zy"), QStringLiteral("b.FEmpID")},
    };
    return keys;
}

} // namespace

std::optional<QString> ReportGrouping::idExpression(const QString &column)
{
    // Both " FDeptID " and "fdeptid" find b.FDeptID.
    const auto found = idExpressions().constFind(column.trimmed().toLower());
    if (found == idExpressions().cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> ReportGrouping::recordJoinKey(const QString &nameOrNumberColumn)
{
    const QString column = nameOrNumberColumn.trimmed().toLower();
    for (const QString &suffix : {QStringLiteral("fname"), QStringLiteral("fnumber")}) {
        // A name must be exactly a two-letter prefix plus the suffix. "wlfname" matches with
        // prefix "wl", while "xwlfname" fails on its length.
        if (column.size() == suffix.size() + 2 && column.endsWith(suffix)) {
            // For example, "bmfnumber" gives prefix "bm" and so b.FDeptID.
            const auto found = recordKeys().constFind(column.left(2));
            if (found != recordKeys().cend())
                return *found;
        }
    }
    return std::nullopt;
}

std::optional<QString> ReportGrouping::recordColumn(const QString &nameOrNumberColumn)
{
    const QString column = nameOrNumberColumn.trimmed().toLower();
    // An unknown prefix yields none even when the suffix is valid.
    if (!recordJoinKey(column))
        return std::nullopt;
    // Returns the column in a fixed spelling, never the caller's text.
    return column.endsWith(QLatin1String("fname")) ? QStringLiteral("FName") : QStringLiteral("FNumber");
}

std::optional<ReportGrouping> ReportGrouping::read(const QSqlDatabase &db, int id, int kindCode)
{
    const std::optional<Sql::Row> row =
        Sql::firstRow(db, QStringLiteral("SELECT Name, fid, fname, fnumber FROM CK_hzfs WHERE ID = ? AND dj = ?"), {id, kindCode});
    // No row for that id and kind.
    if (!row)
        return std::nullopt;
    ReportGrouping grouping;
    grouping.displayName = row->text(QStringLiteral("Name"));
    grouping.idColumn = row->text(QStringLiteral("fid"));
    grouping.nameColumn = row->text(QStringLiteral("fname"));
    grouping.numberColumn = row->text(QStringLiteral("fnumber"));
    return grouping;
}

QList<ReportGrouping::Choice> ReportGrouping::choices(const QSqlDatabase &db, int kindCode)
{
    QList<Choice> found;
    // Ordered by ID so the choices appear in a stable order.
    for (const Sql::Row &row : Sql::rows(db, QStringLiteral("SELECT ID, Name FROM CK_hzfs WHERE dj = ? ORDER BY ID"), {kindCode}))
        found << Choice{int(row.integer(QStringLiteral("ID"))), row.text(QStringLiteral("Name"))};
    return found;
}
