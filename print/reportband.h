#pragma once

#include "print/reportobject.h"

#include <QList>
#include <QString>
#include <optional>

// A horizontal strip of a page that the engine places as the data asks:
// the report title once on the first page, the page header and the column
// header on every page, the master data band once per row of its data set,
// the column footer under the rows of every page, the report summary once
// after the last row, the page footer at the foot of every page.
struct ReportBand
{
    enum class Type { ReportTitle, PageHeader, ColumnHeader, MasterData, ColumnFooter, ReportSummary, PageFooter };

    Type type = Type::PageHeader;
    double height = 10; // millimetres
    // Master data only: the data set whose rows it repeats ("从表"), at most
    // maxRows rows a page (0: as many as fit), and a short last page filled
    // with empty rows of the same band, so that its rules are drawn.
    QString dataSet;
    int maxRows = 0;
    bool fillEmptyRows = false;
    QList<ReportObject> objects;

    // "PageHeader", "MasterData", ...: the names the template file uses.
    static QString typeName(Type type);
    static std::optional<Type> typeFromName(const QString &name);
    // The band types in the order the engine places them.
    static QList<Type> allTypes();

    friend bool operator==(const ReportBand &, const ReportBand &) = default;
};
