#pragma once

#include <QSqlDatabase>

// Brings a business database made by an older program up to the schema of
// this one, in ordered steps inside one transaction, and records the new
// version in the database. A database without a version table is version 1,
// the schema of the first release. Nobody is ever asked to recreate a company.
class SchemaUpgrader
{
public:
    static constexpr int CurrentVersion = 6;

    // The version recorded in the database (1 when none is recorded).
    static int version(const QSqlDatabase &db);
    // Runs every step between the stored version and the current one.
    // Throws DatabaseError when a step fails; the database is then unchanged.
    static void upgrade(const QSqlDatabase &db);
    // Records the current version in a database just created from the current schema.
    static void stampCurrent(const QSqlDatabase &db);
    // The objects whose SQL differs between the engines (the document id
    // sequence, the indexes of the code order); part of a new company's schema.
    static void createEngineObjects(const QSqlDatabase &db);

private:
    static void upgradeTo2(const QSqlDatabase &db);
    static void upgradeTo3(const QSqlDatabase &db);
    static void upgradeTo4(const QSqlDatabase &db);
    static void upgradeTo5(const QSqlDatabase &db);
    static void upgradeTo6(const QSqlDatabase &db);
    static void createCodeOrderIndexes(const QSqlDatabase &db);
};
