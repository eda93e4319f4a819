#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A grouping method of the summary reports (a row of CK_hzfs): which id,
// name and number column the lines are grouped by. The column names come
// from the table and are only ever turned into the fixed expressions below,
// so nothing of the table's text reaches a statement.
struct ReportGrouping
{
    QString idColumn;     // FSupplyID, FParentID, FDeptID, ckid, ykid, FEmpID
    QString nameColumn;   // gkfname, wlfname, bmfname, ckfname, ykfname, zyfname
    QString numberColumn; // the matching ...fnumber
    QString displayName;  // the method's Name, the title of the group column

    // The statement's expressions over the documents (b), their lines (e),
    // the line's material (m) and the group's own record (g); none for a
    // column name that is no grouping column.
    static std::optional<QString> idExpression(const QString &column);
    static std::optional<QString> recordJoinKey(const QString &nameOrNumberColumn);
    static std::optional<QString> recordColumn(const QString &nameOrNumberColumn);

    // The method `id` of the kind, or none when CK_hzfs has no such row.
    // Throws DatabaseError.
    static std::optional<ReportGrouping> read(const QSqlDatabase &db, int id, int kindCode);

    // The methods a kind offers, by id, for the criteria's choice.
    struct Choice
    {
        int id = 0;
        QString name;
    };
    // Throws DatabaseError.
    static QList<Choice> choices(const QSqlDatabase &db, int kindCode);
};
