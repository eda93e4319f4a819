#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The forms in which a document is handed to a template: which fields
// "主表" and "从表" carry. Receipts, stock-takes and transfers share one
// form (the transfer adds its business type); issues add type and way; the
// sales issue printed from its own window adds the sales amounts.
class DocumentPrintForm
{
public:
    enum class Family { Receipt, Issue, Sales, Transfer };

    static QString masterName();  // "主表"
    static QString linesName();   // "从表"

    // The form of kind `kindCode`: the sales form only from the sales issue's
    // own window, the issue form when a list prints it.
    static Family familyOf(int kindCode, bool fromDocumentWindow);

    static QStringList masterFields(Family family);
    static QStringList lineFields(Family family);
    // Every field that any form of the kind carries, by data set: what a
    // template of that kind may name.
    static QHash<QString, QStringList> fieldsOfKind(int kindCode);
    // Numbers among the fields above (printed as exact decimals).
    static bool isNumberField(const QString &field);
};
