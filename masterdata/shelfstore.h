#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A shelf of a warehouse (CK_ckhj): tiers of positions, used or unused.
struct Shelf
{
    int id = 0;
    QString name;
    int warehouseId = 0;
    int tiers = 1;     // row
    int positions = 1; // col, per tier
    int state = 0;     // hjzt: 0 unused

    bool inUse() const { return state != 0; }
    // How every list shows the shelf.
    QString caption() const { return name + QStringLiteral("货架"); }
};

// The shelves of the warehouses. Throws DatabaseError when the database refuses.
class ShelfStore
{
public:
    explicit ShelfStore(QSqlDatabase db);

    // The shelves of one warehouse in the order they were added.
    QList<Shelf> shelves(int warehouseId) const;
    std::optional<Shelf> shelf(int id) const;
    // Adds an unused shelf; the name is stored trimmed.
    Shelf add(int warehouseId, const QString &name, int tiers, int positions) const;
    void remove(int id) const;

private:
    QSqlDatabase m_db;
};
