/*
 * Lists the field names of the master ("主表") and lines ("从表") data sets for each form family.
 * Every family starts from the receipt lists: transfer adds type, issue adds type and way, and
 * sales also puts xsamount after famount in the master and xsprice and xsamount after famount in
 * the lines. fieldsOfKind merges every form a kind can be printed in.
 */
#include "print/documentprintform.h"

namespace {

QStringList receiptMaster()
{
    return {QStringLiteral("FBillNo"),       QStringLiteral("FDate"),         QStringLiteral("Frob"),
            QStringLiteral("Supplyname"),    QStringLiteral("Supplynumber"),  QStringLiteral("fnote"),
            QStringLiteral("Stockfnumber"),  QStringLiteral("Stockname"),     QStringLiteral("SCStocknumber"),
            QStringLiteral("SCStockname"),   QStringLiteral("fqty"),          QStringLiteral("famount"),
            QStringLiteral("Deptnumber"),    QStringLiteral("Deptname"),      QStringLiteral("Empfnumber"),
            QStringLiteral("Empname"),       QStringLiteral("Checkernumber"), QStringLiteral("Checkername"),
            QStringLiteral("Billernumber"),  QStringLiteral("Billername")};
}

QStringList receiptLines()
{
    return {QStringLiteral("finterid"), QStringLiteral("fentryid"), QStringLiteral("fnote"),
            QStringLiteral("fitemid"),  QStringLiteral("fqty"),     QStringLiteral("fprice"),
            QStringLiteral("famount"),  QStringLiteral("fnumber"),  QStringLiteral("fname"),
            QStringLiteral("FModel"),   QStringLiteral("Funit")};
}

void appendMissing(QStringList &into, const QStringList &fields)
{
    for (const QString &field : fields) {
        // The comparison ignores case, and a name already present keeps its place, so the merged
        // list is in order of first appearance.
        if (!into.contains(field, Qt::CaseInsensitive))
            into.append(field);
    }
}

} // namespace

QString DocumentPrintForm::masterName()
{
    return QStringLiteral("主表");
}

QString DocumentPrintForm::linesName()
{
    return QStringLiteral("从表");
}

DocumentPrintForm::Family DocumentPrintForm::familyOf(int kindCode, bool fromDocumentWindow)
{
    switch (kindCode) {
    // Only kind 30 depends on the caller. Kinds 31 and 41 are issues, 21 is a transfer, and every
    // other code, unknown ones included, falls to Receipt.
    case 30:
        return fromDocumentWindow ? Family::Sales : Family::Issue;
    case 31:
    case 41:
        return Family::Issue;
    case 21:
        return Family::Transfer;
    default:
        return Family::Receipt;
    }
}

QStringList DocumentPrintForm::masterFields(Family family)
{
    QStringList fields = receiptMaster();
    switch (family) {
    case Family::Receipt:
        break;
    case Family::Transfer:
        fields << QStringLiteral("type");
        break;
    case Family::Sales:
        // famount is at index 11 of the receipt master, so xsamount goes in at 12.
        fields.insert(fields.indexOf(QStringLiteral("famount")) + 1, QStringLiteral("xsamount"));
        fields << QStringLiteral("type") << QStringLiteral("way");
        break;
    case Family::Issue:
        fields << QStringLiteral("type") << QStringLiteral("way");
        break;
    }
    return fields;
}

QStringList DocumentPrintForm::lineFields(Family family)
{
    QStringList fields = receiptLines();
    if (family == Family::Sales) {
        // famount is at index 6, so after is 7. xsamount goes in at 7, then xsprice at 7 pushes it
        // to 8, which gives famount, xsprice, xsamount.
        const qsizetype after = fields.indexOf(QStringLiteral("famount")) + 1;
        fields.insert(after, QStringLiteral("xsamount"));
        fields.insert(after, QStringLiteral("xsprice"));
    }
    return fields;
}

QHash<QString, QStringList> DocumentPrintForm::fieldsOfKind(int kindCode)
{
    QStringList master;
    QStringList lines;
    // Both callers are merged. For kind 30 this joins the sales and issue forms; for the other
    // kinds the same family comes twice and appendMissing drops the repeats.
    for (const bool fromWindow : {true, false}) {
        const Family family = familyOf(kindCode, fromWindow);
        appendMissing(master, masterFields(family));
        appendMissing(lines, lineFields(family));
    }
    return {{masterName(), master}, {linesName(), lines}};
}

bool DocumentPrintForm::isNumberField(const QString &field)
{
    // The match ignores case, so "FQty" counts as a number as well.
    static const QStringList numbers = {QStringLiteral("Frob"),    QStringLiteral("fqty"),    QStringLiteral("famount"),
                                        QStringLiteral("xsamount"), QStringLiteral("fprice"), QStringLiteral("xsprice")};
    return numbers.contains(field, Qt::CaseInsensitive);
}
