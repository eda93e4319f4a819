#pragma once

#include "data/sqlexec.h"
#include "masterdata/columncatalogue.h"
#include "masterdata/columnlimits.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// What the clerk entered for a record or group. Code and name are stored
// trimmed. Detail values are keyed by the catalogue's column name: text for
// free entry and lists, 是 / 否 for yes/no columns, and for number columns a
// Decimal, the typed text (checked here), or nothing for NULL.
struct MasterRecordEntry
{
    QString code;
    QString name;
    QMap<QString, QVariant> detail;
};

// A record as it is stored, for the change modes of the edit dialog.
struct MasterRecord
{
    int id = 0;
    QString code;
    QString name;
    QString fullName;
    int level = 1;
    int parentId = 0;
    bool isDetail = true;
    // By catalogue column name: text, 是 / 否, or a Decimal (nothing for NULL).
    QMap<QString, QVariant> detail;
};

// How a save ended: saved with its key, or refused with the clerk's message
// and the catalogue position of the value to correct (1 code, 2 name, 4 and
// up the detail columns).
struct MasterSaveResult
{
    bool saved = false;
    int itemId = 0;
    QString message;
    int position = 1;
    // Said after a group was saved: "一级项目组", "末级项目组" or "末级项目".
    QString notice;
    // The parent was a detail record and is now a group.
    bool parentBecameGroup = false;
};

// The saves of the master record edit dialog for one class: records and
// groups of ta_Item with their detail rows, parents turned into groups, full
// names and levels, and the renumbering below a group whose code changes.
// Each save is one transaction; checks run inside it, so what they saw is
// what is written. Throws DatabaseError for what the database refuses
// other than a code taken meanwhile, which is refused as "代码重复".
class MasterRecordStore
{
public:
    MasterRecordStore(QSqlDatabase db, int classId, const QString &detailTable);

    // The detail table of a master class (1 to 6); empty for another number.
    static QString detailTableOf(int classId);

    int classId() const { return m_classId; }
    const ColumnCatalogue &catalogue() const { return m_catalogue; }

    std::optional<MasterRecord> read(int itemId) const;
    // The characters a text column of the catalogue may hold; 0 when not bounded.
    int maxTextLength(const CatalogueColumn &column) const;

    MasterSaveResult addRecord(const MasterRecordEntry &entry);
    MasterSaveResult addGroup(const MasterRecordEntry &entry);
    MasterSaveResult changeRecord(int itemId, const MasterRecordEntry &entry);
    MasterSaveResult changeGroup(int itemId, const MasterRecordEntry &entry);

private:
    struct Parent;
    struct Refusal;

    void checkCodeAndName(const MasterRecordEntry &entry) const;
    void checkListColumnsFilled(const MasterRecordEntry &entry) const;
    Sql::Fields detailFields(const MasterRecordEntry &entry) const;
    QVariant detailValue(const CatalogueColumn &column, const QVariant &value) const;
    int fullNameLimit() const;
    void checkFullName(const QString &fullName) const;

    bool codeTaken(const QString &code, int exceptItemId) const;
    bool codeTakenInDetailTable(const QString &code) const;
    std::optional<Parent> findParent(const QString &code) const;
    Parent requireParent(const QString &code, const QString &missingSuffix) const;
    void refuseParentBelow(const Parent &parent, const MasterRecord &record) const;
    bool isUsedByDocuments(int itemId) const;
    void makeGroup(const Parent &parent);
    void insertItem(int key, const QString &code, const QString &name, const QString &fullName, int level, int parentId,
                    bool isDetail);
    void writeDetailRow(int itemId, const MasterRecordEntry &entry, const QString &fullName, bool insert);
    void moveDescendants(const MasterRecord &record, const QString &newCode, const QString &newFullName, int newLevel);

    template <typename Write>
    MasterSaveResult save(Write &&write);
    MasterSaveResult change(int itemId, const MasterRecordEntry &entry, bool group);

    QSqlDatabase m_db;
    int m_classId;
    QString m_table;
    ColumnCatalogue m_catalogue;
    ColumnLimits m_itemLimits;
    ColumnLimits m_detailLimits;
};
