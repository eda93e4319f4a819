#pragma once

#include "reports/documentreportrequest.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One stretch a report sums over: an accounting month (labelled
// "2010.11") or the request's date range (no label).
struct ReportPeriod
{
    QString label;
    QDate start;
    QDate end;
    int monthKey = 0; // year × 100 + month; 0 for a date range

    // The accounting months of a month-mode request, read once, oldest
    // first (months missing from the calendar are simply not there); the
    // date range of a date-mode request. Throws DatabaseError.
    static QList<ReportPeriod> of(const QSqlDatabase &db, const DocumentReportRequest &request);
};
