#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The records of one master class that documents may name (leaves), by
// number, for the drop-downs of the report criteria.
class LeafItemStore
{
public:
    struct Item
    {
        QString number;
        QString name;
        int id = 0;
    };

    // Throws DatabaseError.
    static QList<Item> read(const QSqlDatabase &db, int classId);
};
