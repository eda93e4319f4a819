#pragma once

#include <QSqlDatabase>

// Opens a transaction and rolls it back when it goes out of scope without
// commit(): a write that fails half-way leaves nothing behind.
class TransactionGuard
{
public:
    explicit TransactionGuard(QSqlDatabase db);
    ~TransactionGuard();

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
