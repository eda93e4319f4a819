/*
 * Both constructors copy the settings; the data module is built from either the settings' database
 * or the one given.
 */
#include "shell/appcontext.h"

AppContext::AppContext(const AppSettings &settings)
    : m_settings(settings), m_data(settings.databaseConfig())
{
}

AppContext::AppContext(const AppSettings &settings, const DatabaseConfig &database)
    : m_settings(settings), m_data(database)
{
}
