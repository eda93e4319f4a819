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

    // What deleting a group did: how many ta_Item rows went, or which record
    // below the group (the first by code) documents name, when nothing went.
    struct GroupDeletion
    {
        int deleted = 0;
        QString inUseNumber;
        QString inUseName;

        bool refused() const { return !inUseNumber.isEmpty(); }
    };

    MasterDeleteStore(QSqlDatabase db, const MasterClass &masterClass);

    // True when any stock document exists, of any kind.
    bool anyDocument() const;
    // True when a stock document names the record (the class's columns, in order).
    bool isInUse(int itemId) const;

    // Refused while any stock document exists.
    Result deleteClass();
    // The group and every record whose code lies below its code, groups and
    // detail records alike; refused, with nothing deleted, while a document
    // names any of them. Checked inside the delete's transaction.
    GroupDeletion deleteGroup(int groupId);
    // Refused while a document names the record.
    Result deleteRecord(int itemId);

private:
    // The usage columns as one condition on ta_Item row `item`: true when a document names it.
    QString usedCondition(const QString &item) const;

    QSqlDatabase m_db;
    const MasterClass &m_class;
};
