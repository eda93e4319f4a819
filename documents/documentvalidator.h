#pragma once

#include "documents/documentdraft.h"
#include "documents/documentkind.h"
#include "documents/documentproblem.h"

#include <QSqlDatabase>
#include <optional>

// The checks a document passes before it is written, in the order a clerk
// meets them: empty header fields, header codes that name nothing, then the
// lines from the first to the last filled one. The first failure is the
// answer.
class DocumentValidator
{
public:
    // The quantity message is worded differently for a first save and a rewrite.
    enum class Mode { NewDocument, Rewrite };

    DocumentValidator(QSqlDatabase db, const DocumentKind &kind);

    // Reads what it needs of the database in one statement.
    std::optional<DocumentProblem> check(const DocumentDraft &draft, Mode mode) const;

private:
    QSqlDatabase m_db;
    const DocumentKind &m_kind;
};
