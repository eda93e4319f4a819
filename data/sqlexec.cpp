#include "data/sqlexec.h"

#include "data/databaseerror.h"

#include <QRegularExpression>
#include <QSqlError>

namespace Sql {

QSqlQuery exec(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("数据库连接未打开：%1").arg(db.connectionName()), db.lastError());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // PostgreSQL prepares only data statements; a statement without values runs as it is.
    if (values.isEmpty()) {
        if (!query.exec(text))
            throw DatabaseError(query.lastError().text() + QStringLiteral("\n") + text, query.lastError());
        return query;
    }
    if (!query.prepare(text))
        throw DatabaseError(query.lastError().text() + QStringLiteral("\n") + text, query.lastError());
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw DatabaseError(query.lastError().text() + QStringLiteral("\n") + text, query.lastError());
    return query;
}

QVariant scalar(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    QSqlQuery query = exec(db, text, values);
    return query.next() ? query.value(0) : QVariant();
}

bool exists(const QSqlDatabase &db, const QString &text, const QVariantList &values)
{
    QSqlQuery query = exec(db, text, values);
    return query.next();
}

QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("无效的数据库对象名：%1").arg(name));
    return name;
}

} // namespace Sql
