#pragma once

#include "documents/documentkind.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The column widths of one kind's line grid, kept in the layout database:
// one row per grid column in lid order, width colwith, shown when xs. A
// table that more than one kind could share names the kind's rows by djlx.
class ColumnLayoutStore
{
public:
    ColumnLayoutStore(QSqlDatabase layoutDb, const DocumentKind &kind);

    // Width of grid column 0, 1, … in the order of the stored rows; a column
    // that is not shown (xs false) has width 0. Empty when the table has no rows.
    QList<int> widths() const;
    // Stores the width of each column given with a width above 0 whose row
    // is shown, all in one transaction. A hidden column reports width 0 and
    // keeps its stored width.
    void saveWidths(const QList<int> &widths);

private:
    QSqlDatabase m_db;
    QString m_table;
    QString m_kindCondition; // "djlx=30", or empty
};
