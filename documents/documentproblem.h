#pragma once

#include <QString>

// Why a document cannot be saved yet, and where the window puts the cursor.
struct DocumentProblem
{
    enum class Place {
        Partner,
        Type,
        Way,
        IssuingWarehouse,
        Warehouse,
        Department,
        Staff,
        Line, // `line` (1-based grid row) and `column`
    };

    Place place = Place::Line;
    QString message;
    int line = 0;
    int column = 0;
    // The field held an unknown code: the window empties it.
    bool clearsField = false;
};
