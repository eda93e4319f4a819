/*
 * Holds the settings and name of one Qt SQL connection read from a data-link file; a load failure
 * is kept as a message that database() throws later. The connection opens lazily and is removed by
 * name on destruction.
 */
#include "kiosk/kioskconnection.h"

#include "data/connectionfactory.h"
#include "data/databaseerror.h"
#include "kiosk/udlfile.h"

#include <QFileInfo>

KioskConnection KioskConnection::fromUdl(const QString &udlPath, const QString &connectionName)
{
    KioskConnection connection;
    connection.m_name = connectionName;
    try {
        connection.m_config = UdlFile::load(udlPath).databaseConfig(QFileInfo(udlPath).absolutePath());
    } catch (const DatabaseError &error) {
        connection.m_problem = error.message();
    }
    return connection;
}

KioskConnection::KioskConnection(const DatabaseConfig &config, const QString &connectionName)
    : m_config(config)
    , m_name(connectionName)
{
}

KioskConnection::KioskConnection(KioskConnection &&other) noexcept
    : m_config(other.m_config)
    , m_name(std::move(other.m_name))
    , m_problem(other.m_problem)
{
    // An empty name keeps the moved-from destructor from removing the connection now owned here.
    other.m_name.clear();
}

KioskConnection::~KioskConnection()
{
    if (!m_name.isEmpty() && QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase KioskConnection::database()
{
    if (!m_problem.isEmpty())
        throw DatabaseError(m_problem);
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name);
            if (db.isOpen())
                return db;
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    return ConnectionFactory::openBusiness(m_config, m_name);
}
