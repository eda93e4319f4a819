#pragma once

#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "documents/storeddocument.h"

#include <QSqlDatabase>
#include <QString>

// Writes, reads, audits and deletes stock documents (CK_StockBill and its
// lines in CK_StockBillEntry). Every write is one transaction that also moves
// the stock balances through StockLedger, so a failure leaves neither the
// document nor a balance changed. Ids come from DocumentIds (a sequence on
// PostgreSQL, the largest plus one on SQLite); numbers are the kind's
// largest plus one by numeric part, derived in the statement that writes the
// header and written while the station holds the kind's turn (a number read
// before the turn that another station took meanwhile is refused by the
// unique number and derived again under the turn), so numbers of a kind stay
// consecutive and stations saving other kinds never wait for it.
class DocumentStore
{
public:
    struct Saved
    {
        int id = 0;
        QString billNo; // the number written, the next free one when the shown one was taken
    };

    explicit DocumentStore(QSqlDatabase db);

    // The next bill number of the kind: its prefix and the largest stored
    // sequence plus one, seven digits at least ("WIN0000001", "WIN10000000").
    QString nextBillNo(const DocumentKind &kind) const;

    // A new document from a checked draft. Here and in update a quantity
    // with more than four decimals is refused ("数量最多保留4位小数").
    Saved save(const DocumentKind &kind, const DocumentDraft &draft);
    // Rewrites a stored document: takes its stored effect back out, replaces
    // header fields and lines, applies the new effect. Number, kind, maker
    // and checker stay as stored. False, with nothing written, when the
    // document is audited ("已经审核！"), also by another station meanwhile.
    bool update(const DocumentKind &kind, int documentId, const DocumentDraft &draft);
    // Takes the document's effect back out and deletes it with its lines.
    // False, with nothing deleted, when it is audited ("已经审核,不能删除！").
    bool remove(int documentId);

    // Null id when there is no such document.
    StoredDocument load(int documentId) const;

    bool isAudited(int documentId) const;
    // False when somebody audited it already.
    bool audit(int documentId, int userId);
    void unaudit(int documentId);

private:
    QSqlDatabase m_db;
};
