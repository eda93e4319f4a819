#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A document as the window holds it: header fields by their kept codes and
// the grid's lines as the cell texts the clerk sees. The validator checks
// it, the store resolves the codes and parses the numbers when it writes.
struct DocumentDraft
{
    // One grid row, 1 … last filled row (rows between may be empty: the
    // validator refuses such gaps).
    struct Line
    {
        QString code;     // column 1
        QString name;     // column 2
        QString spec;     // column 3 (fgg)
        QString unit;     // column 4 (fdw)
        int itemId = 0;   // column 11
        QString quantity; // FQty: 数量, or the stock-take difference (column 7)
        QString price;    // FPrice: 单价, the sales issue's 成本单价
        QString amount;   // FAmount: 金额, the sales issue's 成本金额
        QString note;     // FNote
        QString salesPrice;  // sales issue: xsPrice
        QString salesAmount; // sales issue: xsAmount
        QString book;        // stock-take: FQtyMust (帐存数量)
        QString counted;     // stock-take: FQtyActual (实存数量)

        bool isEmpty() const { return code.trimmed().isEmpty(); }
    };

    int kind = 0;           // FTranType
    QString billNo;         // FBillNo; a taken number moves on when saved
    QDate date;             // FDate
    int rob = 1;            // FROB: 1 blue, -1 red
    QString partnerCode;    // supplier or customer
    QString warehouseCode;  // ckid (a transfer's receiving warehouse)
    QString issuingWarehouseCode; // ykid (transfer)
    QString departmentCode;
    QString staffCode;
    QString typeCode;       // xslx
    QString wayCode;        // xsfs
    QString note;           // FNote
    int makerId = 0;        // FBillerID
    QList<Line> lines;

    // Lines 1 … the last with a code; the ones after it are ignored.
    int lastFilledLine() const
    {
        for (int i = int(lines.size()) - 1; i >= 0; --i) {
            if (!lines.at(i).isEmpty())
                return i + 1;
        }
        return 0;
    }
};
