#pragma once

#include "data/databaseerror.h"
#include "data/transactionguard.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Keys are "largest plus one". The largest key is read inside the same
// transaction as the insert; when another station commits the same key
// first, the declared key refuses the row and the whole write is tried
// again with a fresh key. Only that collision is retried (or one on another
// value the write derived itself, such as a bill number), and a deadlock or
// serialization failure between stations; any other refusal is the
// caller's to report.
class KeyAllocator
{
public:
    static constexpr int DefaultAttempts = 5;

    // A column whose value the write derives itself from what is stored.
    struct DerivedKey
    {
        QString table;
        QStringList columns;
    };

    // The largest value of `column` in `table` plus one; 1 for an empty table.
    static int nextKey(const QSqlDatabase &db, const QString &table, const QString &column);

    // Makes writers that derive keys of `table` take turns until their
    // transactions end. Without it two PostgreSQL stations derive the same
    // key again and again, and the slower one may never get through; SQLite's
    // write lock, taken when the transaction began, already does this.
    static void takeTurn(const QSqlDatabase &db, const QString &table);

    // True when trying the write again may succeed.
    static bool isRetryable(const DatabaseError &error, const QList<DerivedKey> &ownKeys);

    // Runs `write(key)` in one transaction with a fresh key and returns the key.
    template <typename Write>
    static int insertWithNewKey(QSqlDatabase db, const QString &table, const QString &column, Write &&write,
                                const QList<DerivedKey> &alsoDerived = {}, int attempts = DefaultAttempts)
    {
        QList<DerivedKey> ownKeys = alsoDerived;
        ownKeys.prepend(DerivedKey{table, {column}});
        for (int attempt = 1;; ++attempt) {
            try {
                TransactionGuard transaction(db);
                takeTurn(db, table);
                const int key = nextKey(db, table, column);
                write(key);
                transaction.commit();
                return key;
            } catch (const DatabaseError &error) {
                if (attempt >= attempts || !isRetryable(error, ownKeys))
                    throw;
            }
        }
    }
};
