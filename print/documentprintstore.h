#pragma once

#include "print/documentprintform.h"
#include "print/printdataset.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

class PreparedStatement;

// Reads what a document's print hands the engine: "主表" (its one row) and
// "从表" (its lines), in the fields of its form. Quantities and amounts carry
// the document's red or blue sign, except the lines of a transfer when it is
// printed (its preview shows them signed). Values are bound; numbers come
// back exact. Each statement is prepared once per store, so a batch of
// documents read through one store costs one round trip a statement.
class DocumentPrintStore
{
public:
    enum class LineSigns { Signed, Unsigned };

    struct DocumentRef
    {
        int documentId = 0;
        int kindCode = 0;
    };

    explicit DocumentPrintStore(QSqlDatabase db);
    ~DocumentPrintStore();
    DocumentPrintStore(const DocumentPrintStore &) = delete;
    DocumentPrintStore &operator=(const DocumentPrintStore &) = delete;

    // Both data sets; "主表" is empty when the document is gone. Throws DatabaseError.
    QList<PrintDataSet> load(int documentId, DocumentPrintForm::Family family, LineSigns signs) const;
    // The document with that bill number. Throws DatabaseError.
    std::optional<DocumentRef> findByBillNo(const QString &billNo) const;

private:
    PrintDataSet loadMaster(int documentId, DocumentPrintForm::Family family) const;
    PrintDataSet loadLines(int documentId, DocumentPrintForm::Family family, LineSigns signs) const;
    PreparedStatement &statement(const QString &text) const;

    QSqlDatabase m_db;
    mutable QHash<QString, std::shared_ptr<PreparedStatement>> m_statements;
};
