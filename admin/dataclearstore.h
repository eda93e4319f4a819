#pragma once

#include <QSqlDatabase>

// Empties the business data of a company so that it can start afresh.
// Users, grants, the permission catalogue, the calendar, units, business
// types, shelves, settings, layouts, templates, dictionaries and bills of
// material are kept.
class DataClearStore
{
public:
    explicit DataClearStore(QSqlDatabase db);

    int documentCount() const;
    // Records of the six master record classes, groups included.
    int masterRecordCount() const;

    // Every stock document with its lines, and so every stock balance, in one transaction.
    void clearDocuments() const;
    // Every master record with its detail row, in one transaction. Refused
    // while documents exist (another station may have saved one since the
    // documents were cleared): they would point at nothing.
    void clearMasterData() const;

private:
    QSqlDatabase m_db;
};
