#pragma once

#include "print/printdataset.h"

#include <QDate>
#include <QList>
#include <QString>

// The expressions of a text object, written in brackets inside its text:
//   [主表.FBillNo]      a field of the document (its one row)
//   [从表.fqty]         a field of the line the master data band is printing
//   [SUM(从表.fqty)]    the sum of a number field over all lines
//   [Page] [TotalPages] the page number and the page count of the document
//   [Date] [Time]       when the report was prepared
// Everything outside brackets is printed as written.
class ReportExpression
{
public:
    struct FieldReference
    {
        QString dataSet;
        QString field;
    };

    // What an expression needs to be evaluated.
    struct Context
    {
        const QList<PrintDataSet> *dataSets = nullptr;
        QString rowDataSet; // the data set of the band being printed, if any
        int row = -1;       // its row; -1 for an empty ruled row
        int page = 1;
        int totalPages = 1;
        QDateTime printed;
    };

    // Fields named in `text`, in order; unrecognised expressions go to `unknown`.
    static QList<FieldReference> fieldReferences(const QString &text, QStringList *unknown = nullptr);
    // The text with every expression replaced by its value, in `format`
    // (ReportObject::format) where the value is a number or a date.
    static QString evaluate(const QString &text, const QString &format, const Context &context);
    // One value as a template prints it.
    static QString formatValue(const QVariant &value, const QString &format);
};
