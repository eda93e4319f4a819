#pragma once

#include "data/databaseconfig.h"

#include <QSqlDatabase>
#include <QString>

// The kiosk's one connection to the business database, named by the
// data-link file beside the program. A file that cannot be used is not an
// error at start: the login screen shows problem() and the program stays up.
class KioskConnection
{
public:
    static QString defaultName() { return QStringLiteral("kiosk"); }

    static KioskConnection fromUdl(const QString &udlPath, const QString &connectionName = defaultName());
    explicit KioskConnection(const DatabaseConfig &config, const QString &connectionName = defaultName());
    ~KioskConnection();

    KioskConnection(KioskConnection &&other) noexcept;
    KioskConnection(const KioskConnection &) = delete;
    KioskConnection &operator=(const KioskConnection &) = delete;

    // Why no connection can be made, or empty.
    QString problem() const { return m_problem; }
    const DatabaseConfig &config() const { return m_config; }

    // Opens on first use; throws DatabaseError.
    QSqlDatabase database();

private:
    KioskConnection() = default;

    DatabaseConfig m_config;
    QString m_name;
    QString m_problem;
};
