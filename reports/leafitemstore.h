#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The records of one master class that documents may name (leaves), by
// number, for the drop-downs of the statistics criteria.
class LeafItemStore
{
public:
    struct Item
    {
        QString number;
        QString name;
    };

    // Throws DatabaseError.
    static QList<Item> read(const QSqlDatabase &db, int classId);
};
