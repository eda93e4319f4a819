#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>

// Statements kept prepared per connection and per SQL text, so that a
// statement run many times is parsed and planned once. On PostgreSQL a
// statement with values that is not kept costs three round trips (prepare,
// execute, deallocate); a kept one costs one.
//
// Each thread keeps its own statements, since a connection belongs to the
// thread that opened it. At most Capacity statements are kept per
// connection; the one used longest ago goes first. The statements of a
// connection go with it when it is removed (QSqlDatabase::removeDatabase),
// as the program does with every connection it closes; code that closes a
// connection to open the same handle again calls forget() before closing,
// since the engines may give the new session the old one's address.
//
// A kept statement never holds a result between two uses: whoever runs it
// reads the result to its end and finishes it before anything else runs on
// the connection, also when it fails (StatementCache::Run does this). On
// PostgreSQL the next statement would silently cut an open result off; on
// SQLite an unfinished statement would keep the connection on an old
// snapshot of the file.
class StatementCache
{
public:
    static constexpr int Capacity = 128;

    // The statement prepared on `db`; throws DatabaseError when the database
    // refuses to prepare it (nothing is kept then).
    static std::shared_ptr<QSqlQuery> prepared(const QSqlDatabase &db, const QString &text);

    // Drops the statements kept for `db` (after its schema changed: a kept
    // plan whose columns changed would be refused by PostgreSQL).
    static void forget(const QSqlDatabase &db);
    // Drops one statement, which the server no longer knows.
    static void drop(const QSqlDatabase &db, const QString &text);

    // How many statements are kept for `db` on this thread.
    static int size(const QSqlDatabase &db);

    // Finishes a kept statement when it goes out of scope, however the run ended.
    class Run
    {
    public:
        explicit Run(QSqlQuery &query) : m_query(query) {}
        ~Run() { m_query.finish(); }
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

    private:
        QSqlQuery &m_query;
    };
};
