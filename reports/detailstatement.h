#pragma once

#include "data/decimal.h"
#include "reports/documentreportrequest.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One document line as the detail report lists it, with the stored
// (unsigned) values and the document's sign.
struct DetailLine
{
    int documentId = 0;
    int kindCode = 0;
    QString billNo;
    QDate date;
    QString note;
    int rob = 1;
    QString materialNumber;
    QString materialName;
    QString unit;
    QString sizeAndModel;
    QString partnerName;
    QString warehouseName;
    QString issuingWarehouseName;
    std::optional<Decimal> quantity;
    std::optional<Decimal> price;
    std::optional<Decimal> amount;
    std::optional<Decimal> salesPrice;
    std::optional<Decimal> salesAmount;
    int monthKey = 0; // year × 100 + month of the accounting month (readMonths only)
};

// The lines of one kind between two dates that the request's ranges,
// department, salesperson and group admit, in one statement with bound
// values, by date, document and line. The material range is always tested
// (a line whose material is no longer a record is not listed); the other
// ranges only when they are not open. Throws DatabaseError.
class DetailStatement
{
public:
    static QList<DetailLine> read(const QSqlDatabase &db, const DocumentReportRequest &request, const QDate &start,
                                  const QDate &end);
    // The lines of every accounting month of the request's range, still one
    // statement: by month, then date, document and line. A line lies in
    // each month whose days hold its date.
    static QList<DetailLine> readMonths(const QSqlDatabase &db, const DocumentReportRequest &request);

private:
    static QList<DetailLine> run(const QSqlDatabase &db, const DocumentReportRequest &request, const QDate *start,
                                 const QDate *end);
};
