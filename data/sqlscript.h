#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A file of SQL statements ended by ";", with "--" comments.
class SqlScript
{
public:
    // Splits on ";" outside quotes and comments; drops comments and empty statements.
    static QStringList statements(const QString &text);
    static void run(const QSqlDatabase &db, const QString &text);
    // Reads a script from the program's resources (":/sql/...").
    static QString load(const QString &resourcePath);
};
