#pragma once

#include <QSqlDatabase>
#include <QString>

// Opens a transaction and rolls it back when it goes out of scope without
// commit(): a write that fails half-way leaves nothing behind.
//
// Guards nest: a guard on a connection that already has one open becomes a
// savepoint inside it. Its commit() only releases the savepoint; the work
// is committed when the outermost guard commits, and rolling back an inner
// guard undoes only its own part. So a store may call another store inside
// its own transaction and the whole stays one atomic write.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

    bool isOutermost() const { return m_depth == 1; }
    // How many guards are open on the connection (0 when none).
    static int depth(const QSqlDatabase &db);

private:
    QString savepointName() const;

    QSqlDatabase m_db;
    int m_depth = 0;
    bool m_open = false;
};
