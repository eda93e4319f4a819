#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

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
    // A turn that writers of one subject take one after another: on
    // PostgreSQL an advisory lock on (group, key) held until the transaction
    // ends. SQLite's write lock, taken when the transaction begins, is
    // already every writer's turn.
    struct Turn
    {
        int group = 0;
        int key = 0;
    };

    explicit TransactionGuard(QSqlDatabase db);
    // Opens the transaction and takes the turn in the same round trip.
    TransactionGuard(QSqlDatabase db, Turn turn);
    ~TransactionGuard();

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

    bool isOutermost() const { return m_depth == 1; }
    // How many guards are open on the connection (0 when none).
    static int depth(const QSqlDatabase &db);

private:
    TransactionGuard(QSqlDatabase db, std::optional<Turn> turn);
    QString savepointName() const;
    // Undoes this guard's transaction or savepoint; a failure has nothing left to undo.
    void rollBackQuietly();

    QSqlDatabase m_db;
    int m_depth = 0;
    bool m_open = false;
};
