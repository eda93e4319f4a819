#pragma once

#include "reports/documentreportrequest.h"
#include "reports/reportgrid.h"
#include "reports/reportprogress.h"

#include <QSqlDatabase>

// The detail report of one document kind: every line of the range, signed
// by its document's colour, with a "本期" subtotal per accounting month (or
// one for a date range) and the "合计" total. Month mode reads the months
// of the range once and runs one statement per month. Each detail row keeps
// out of sight its document's kind and id (keys 0 and 1).
class DocumentDetailReport
{
public:
    enum Column {
        Period = 0, Date, Note, BillNo, Partner, IssuingWarehouse, Warehouse, MaterialNumber, MaterialName, SizeAndModel,
        Unit, Quantity, Price, Amount, SalesPrice, SalesAmount, ColumnCount
    };
    enum Key { KindKey = 0, DocumentKey = 1 };

    // The 16 columns for the kind: titles, widths and formats; the sales
    // columns shown only for sales issues.
    static QList<ReportColumn> columns(int kindCode);

    // Throws DatabaseError, ReportCancelled.
    static ReportGrid build(const QSqlDatabase &db, const DocumentReportRequest &request, ReportProgress &progress);
};
