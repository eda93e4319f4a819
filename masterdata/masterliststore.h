#pragma once

#include "data/keysetquery.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/masterclass.h"

#include <QSqlDatabase>
#include <optional>

// The lists of a master record window as statements for the lazy grid:
// the whole class, a group with everything below it, or a search by one
// catalogue column. Rows are ordered by code (then key); every list has the
// columns FItemID, FDetail and then the catalogue's columns in their order.
// Throws DatabaseError.
class MasterListStore
{
public:
    MasterListStore(QSqlDatabase db, const MasterClass &masterClass, const ColumnCatalogue &catalogue);

    QStringList columnNames() const;
    // Position of a catalogue column in the list (FItemID is 0, FDetail 1).
    static constexpr int FirstCatalogueColumn = 2;

    KeysetQuery wholeClass() const;
    // The group itself and every record whose code lies below its code, but
    // not a sibling whose code only begins the same (01 lists 01.001, not 010).
    KeysetQuery group(int groupId) const;
    // Records whose column with that caption contains the text; an empty text
    // lists the whole class. None when no catalogue column has the caption.
    std::optional<KeysetQuery> search(const QString &caption, const QString &text) const;

    // Where the record stands in the list; -1 when the list does not hold it.
    int rowOf(const KeysetQuery &list, int itemId) const;
    // The code of a record, empty when there is none.
    QString numberOf(int itemId) const;

private:
    // "t1.FNumber" or "t2.fgg": where a catalogue column is read from; empty
    // when the table has no such column.
    QString columnReference(const CatalogueColumn &column) const;
    KeysetQuery base() const;

    QSqlDatabase m_db;
    const MasterClass &m_class;
    const ColumnCatalogue &m_catalogue;
};
