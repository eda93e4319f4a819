#pragma once

#include "data/databaseconfig.h"
#include "data/databaseinitializer.h"

#include <QStringList>

// Creates the business and layout databases of a new company where the
// configuration points. It never touches existing data: when either
// database already exists it stops before writing anything.
class DatabaseCreator
{
public:
    explicit DatabaseCreator(DatabaseConfig config);

    // What was created, one line per database; throws DatabaseError with the reason otherwise.
    QStringList create(const DatabaseInitializer::Options &options);

private:
    void refuseExistingData();
    void createBusinessFile(const DatabaseInitializer::Options &options);
    void createBusinessOnServer(const DatabaseInitializer::Options &options);
    void createLayoutFile();

    DatabaseConfig m_config;
};
