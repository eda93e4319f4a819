#include "data/tdata.h"

#include "data/connectionfactory.h"
#include "data/schemaupgrader.h"

TData::TData(const DatabaseConfig &config)
    : m_config(config), m_dialect(config.kind)
{
}

TData::~TData()
{
    for (const QString &name : {businessConnectionName(), layoutConnectionName()}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

QString TData::businessConnectionName()
{
    return QStringLiteral("ADOConnection");
}

QString TData::layoutConnectionName()
{
    return QStringLiteral("ADOConnection1");
}

namespace {

// True when the named connection exists and is open; a closed one is dropped
// so that it can be opened afresh.
bool isOpenConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return false;
    if (QSqlDatabase::database(name, false).isOpen())
        return true;
    QSqlDatabase::removeDatabase(name);
    return false;
}

} // namespace

QSqlDatabase TData::businessDatabase()
{
    if (isOpenConnection(businessConnectionName()))
        return QSqlDatabase::database(businessConnectionName(), false);
    QSqlDatabase db = ConnectionFactory::openBusiness(m_config, businessConnectionName());
    try {
        SchemaUpgrader::upgrade(db);
    } catch (...) {
        // Nobody works on a database this program cannot bring up to date.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(businessConnectionName());
        throw;
    }
    return db;
}

QSqlDatabase TData::layoutDatabase()
{
    if (isOpenConnection(layoutConnectionName()))
        return QSqlDatabase::database(layoutConnectionName(), false);
    return ConnectionFactory::openLayout(m_config, layoutConnectionName());
}
