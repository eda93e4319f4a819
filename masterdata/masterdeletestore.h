#pragma once

#include "masterdata/masterclass.h"

#include <QSqlDatabase>

// Deletes the records of one master class: the whole class, a group with
// everything below it, or one record. Each delete is one transaction that
// removes the ta_Item rows and their detail rows together. Throws
// DatabaseError; never shows a message.
class MasterDeleteStore
{
public:
    enum class Result {
        Deleted,
        DocumentsExist, // the whole class: some stock document exists
        InUse,          // a record: a stock document names it
    };

    MasterDeleteStore(QSqlDatabase db, const MasterClass &masterClass);

    // True when any stock document exists, of any kind.
    bool anyDocument() const;
    // True when a stock document names the record (the class's columns, in order).
    bool isInUse(int itemId) const;

    // Refused while any stock document exists.
    Result deleteClass();
    // The group and every record whose code lies below its code, groups and
    // detail records alike; documents are not looked at. Returns the number
    // of ta_Item rows deleted.
    int deleteGroup(int groupId);
    // Refused while a document names the record.
    Result deleteRecord(int itemId);

private:
    QSqlDatabase m_db;
    const MasterClass &m_class;
};
