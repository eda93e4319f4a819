#pragma once

#include "data/databaseconfig.h"

#include <QSqlDatabase>
#include <QString>

// Opens the connections of both kinds. An SQLite file is never created by
// an ordinary open: a missing file is an error at the first statement.
class ConnectionFactory
{
public:
    enum class FileMode { MustExist, Create };

    static QSqlDatabase openSqliteFile(const QString &path, const QString &connectionName,
                                       FileMode mode = FileMode::MustExist);
    static QSqlDatabase openServer(const DatabaseConfig &config, const QString &connectionName);

    static QSqlDatabase openBusiness(const DatabaseConfig &config, const QString &connectionName);
    static QSqlDatabase openLayout(const DatabaseConfig &config, const QString &connectionName);
};
