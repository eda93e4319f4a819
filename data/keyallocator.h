#pragma once

#include "data/databaseerror.h"
#include "data/transactionguard.h"

#include <QSqlDatabase>
#include <QString>

// Keys are "largest plus one". The largest key is read inside the same
// transaction as the insert; when another station commits the same key
// first, the declared key refuses the row and the whole write is tried
// again with a fresh key.
class KeyAllocator
{
public:
    static constexpr int DefaultAttempts = 5;

    // The largest value of `column` in `table` plus one; 1 for an empty table.
    static int nextKey(const QSqlDatabase &db, const QString &table, const QString &column);

    // Runs `write(key)` in one transaction with a fresh key and returns the key.
    template <typename Write>
    static int insertWithNewKey(QSqlDatabase db, const QString &table, const QString &column, Write &&write,
                                int attempts = DefaultAttempts)
    {
        for (int attempt = 1;; ++attempt) {
            try {
                TransactionGuard transaction(db);
                const int key = nextKey(db, table, column);
                write(key);
                transaction.commit();
                return key;
            } catch (const DatabaseError &error) {
                if (!error.isUniqueViolation() || attempt >= attempts)
                    throw;
            }
        }
    }
};
