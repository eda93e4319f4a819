#pragma once

#include <QList>
#include <QString>

// The six document kinds the detail and summary reports cover, with the
// permission numbers of each report and the window a document opens in.
struct DocumentReportKind
{
    int code = 0;
    QString name;               // "采购入库"
    QString detailView;         // "33131": the detail report, also its drill-down from the summary
    QString detailPrint;        // print and preview
    QString detailExport;
    QString summaryPrint;
    QString summaryExport;

    static const QList<DocumentReportKind> &all();
    static const DocumentReportKind *forName(const QString &name);
    static const DocumentReportKind *forCode(int code);

    // The document window of a kind code (all nine kinds) and the
    // permission to open it from a report; empty for an unknown code.
    static QString documentWindow(int kindCode);
    static QString documentPermission(int kindCode);
};
