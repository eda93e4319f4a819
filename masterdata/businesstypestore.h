#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class DatabaseError;

// One entry of a business type list (CK_ywlx).
struct BusinessType
{
    int id = 0; // FItemID
    QString number;
    QString name;
    int list = 0; // Flx
};

// The outcome of an add or change: saved, or refused with the sentence to show.
struct BusinessTypeSaveResult
{
    QString message;
    int id = 0;

    bool saved() const { return message.isEmpty(); }
};

// The seven business type lists: sales type (1) and way (2), requisition
// type (3) and purpose (4), other-issue type (11) and purpose (12), transfer
// type (21). Codes are unique within a list, not across lists. Throws
// DatabaseError when the database refuses.
class BusinessTypeStore
{
public:
    explicit BusinessTypeStore(QSqlDatabase db);

    static bool isKnownList(int list);
    // The document kind (FTranType) whose header refers to entries of the list.
    static std::optional<int> documentKindOfList(int list);
    // True for the ways and purposes, which documents keep in xsfs; the types go to xslx.
    static bool isWayList(int list);
    static QList<int> allLists();

    // The entries of a list by code.
    QList<BusinessType> types(int list) const;
    BusinessTypeSaveResult add(int list, const QString &number, const QString &name) const;
    BusinessTypeSaveResult change(int id, int list, const QString &number, const QString &name) const;
    // True when a document of the list's own kind refers to the entry.
    bool isUsed(int list, int id) const;
    void remove(int id) const;

private:
    static std::optional<BusinessTypeSaveResult> emptyRefusal(const QString &number, const QString &name);
    bool codeTaken(int list, const QString &number, std::optional<int> ownId) const;
    static bool isDuplicateCode(const DatabaseError &error);

    QSqlDatabase m_db;
};
