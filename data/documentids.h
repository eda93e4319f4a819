#pragma once

#include <QSqlDatabase>
#include <QString>

// Where a new document's FInterID comes from. On PostgreSQL a sequence, so
// that stations saving at once never take turns for it; on SQLite the
// largest stored id plus one, read under the write lock the saving
// transaction holds from its start.
class DocumentIds
{
public:
    static QString sequenceName() { return QStringLiteral("ck_stockbill_finterid_seq"); }

    // The SQL expression that yields a new id inside the statement that
    // writes the header.
    static QString newIdExpression(const QSqlDatabase &db);

    // Makes the sequence (PostgreSQL) so that it continues after the largest
    // stored id; nothing on SQLite.
    static void create(const QSqlDatabase &db);
    // The next id is 1 again (the documents were all removed); part of the
    // caller's transaction.
    static void restart(const QSqlDatabase &db);
    // Moves the sequence past the largest stored id after a write refused
    // the id it gave (a document written by other means); never backwards.
    static void catchUp(const QSqlDatabase &db);
};
