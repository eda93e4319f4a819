#pragma once

#include <QSqlDatabase>

// The business types of every list and the shelves of the location-managed
// warehouses of the demo company (启衡家具). Run after the warehouses exist;
// entries and shelves already there are left alone, so running it twice
// adds nothing.
class DemoTypesAndShelves
{
public:
    struct Summary
    {
        int businessTypes = 0;
        int shelves = 0;
    };

    // Writes everything in one transaction. Throws DatabaseError.
    static Summary create(QSqlDatabase db);

private:
    static int createBusinessTypes(QSqlDatabase db);
    static int createShelves(QSqlDatabase db);
};
