#pragma once

#include "data/databaseconfig.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QObject;

// Runs a long database job (a sum over a million balances, the rebuild)
// on a thread and a connection of its own, so the window stays responsive
// and shows that it is busy.
class BackgroundDatabaseTask
{
public:
    using Work = std::function<void(const QSqlDatabase &db)>;
    // The clerk's sentence when the work failed, empty when it succeeded.
    using Done = std::function<void(const QString &failure)>;

    // `done` runs on the receiver's thread after the work, and not at all
    // when the receiver is gone by then. The connection is opened before
    // the work and closed after it.
    static void start(const DatabaseConfig &config, Work work, QObject *receiver, Done done);
};
