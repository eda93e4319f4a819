#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One stock document for a test, gathered call by call and written by
// save(): the header in CK_StockBill (FInterID the largest plus one, FBillNo
// the kind's prefix and the next seven-digit number of that kind), the lines
// in CK_StockBillEntry and the stock effect through StockLedger, all in one
// transaction. Made by Builders:
//
//     make.transfer(date).from(storeA).to(storeB).line(screw, "5").save();
//
// Quantities and prices are exact decimal text; an amount is quantity × price
// rounded to its column. A price left empty stores no price and no amount.
class DocumentBuilder
{
public:
    // Kind codes (FTranType).
    enum Kind : int {
        PurchaseReceipt = 1,
        ProductReceipt = 2,
        OtherReceipt = 11,
        StockTakeSurplus = 9,
        SalesIssue = 30,
        ProductionIssue = 31,
        OtherIssue = 41,
        StockTakeLoss = 39,
        Transfer = 21,
    };

    struct Line
    {
        int item = 0;
        QString quantity{};
        QString price{};        // the cost price on issues
        QString note{};
        QString sellingPrice{}; // sales issues: xsprice, with xsamount
    };

    DocumentBuilder(QSqlDatabase db, int kind, const QDate &date);

    static bool isReceipt(int kind);
    static bool isIssue(int kind);
    static bool isStockTake(int kind);
    // "WIN" for purchase receipts … "CHG" for transfers.
    static QString billPrefix(int kind);

    // The document's warehouse (ckid); for a transfer use from() and to().
    DocumentBuilder &warehouse(int warehouseId);
    DocumentBuilder &from(int warehouseId);
    DocumentBuilder &to(int warehouseId);
    // The supplier of a purchase receipt or the customer of a sales issue (FSupplyID).
    DocumentBuilder &partner(int itemId);
    DocumentBuilder &department(int itemId);
    DocumentBuilder &staff(int itemId);
    // CK_ywlx rows: xslx and xsfs.
    DocumentBuilder &businessType(int typeId);
    DocumentBuilder &businessWay(int typeId);
    DocumentBuilder &note(const QString &text);
    // The maker (FBillerID, user 1 unless told) and the checker (FCheckerID, none unless told).
    DocumentBuilder &madeBy(int userId);
    DocumentBuilder &checkedBy(int userId);
    // A number of the test's choosing instead of the next one of the kind.
    DocumentBuilder &number(const QString &billNo);
    // A reversing ("红字") document: FROB -1.
    DocumentBuilder &red();

    DocumentBuilder &line(int item, const QString &quantity, const QString &price = QString());
    DocumentBuilder &line(const Line &line);
    // Stock-take kinds: the book and the counted quantity; FQty is their
    // difference (counted − book on a surplus, book − counted on a loss).
    DocumentBuilder &countedLine(int item, const QString &book, const QString &counted, const QString &price = QString());

    // Writes the document and moves the stock; returns its FInterID.
    int save();

private:
    struct StoredLine
    {
        Line line;
        QString book;
        QString counted;
    };

    void checkComplete() const;
    QString nextBillNo() const;
    void insertHeader(int documentId, const QString &billNo) const;
    void insertLine(int documentId, int entryId, const StoredLine &stored) const;

    QSqlDatabase m_db;
    int m_kind = 0;
    QDate m_date;
    int m_rob = 1;
    int m_warehouse = 0;
    int m_fromWarehouse = 0;
    int m_partner = 0;
    int m_department = 0;
    int m_staff = 0;
    int m_businessType = 0;
    int m_businessWay = 0;
    QString m_note;
    int m_maker = 1;
    int m_checker = 0;
    QString m_billNo;
    QList<StoredLine> m_lines;
};
