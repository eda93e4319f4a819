#pragma once

#include <QString>

// What a menu command writes into a criteria dialog before showing it.
// Empty texts are left alone, so a dialog keeps what its last use left there.
struct CommandPreset
{
    enum class Period {
        Unchanged,
        Dates,  // a report over a date range: date box shown, month box hidden
        Months, // a report over accounting months: the reverse
    };

    QString kindName;    // the kind box ("采购入库")
    QString partnerKind; // "gys" or "kh"; empty hides the partner box
    QString kindCode;    // document kind of the summary reports ("1", "30", ...)
    QString reportName;  // the report box of the receipt and issue reports
    Period period = Period::Unchanged;

    // The statistics reports of the board: the dialog's caption and the
    // report's title, the grouping's caption and key, and the grouping
    // method (CK_hzfs id). Their supplier row stands for partner kind "gys".
    QString title;
    QString groupTitle;
    QString groupKey;
    QString groupingId;

    bool isEmpty() const
    {
        return kindName.isEmpty() && partnerKind.isEmpty() && kindCode.isEmpty() && reportName.isEmpty()
               && period == Period::Unchanged && title.isEmpty() && groupTitle.isEmpty() && groupKey.isEmpty()
               && groupingId.isEmpty();
    }
    // The caption of the partner label for the partner kind.
    QString partnerCaption() const
    {
        if (partnerKind == QLatin1String("gys"))
            return QStringLiteral("供应商代码");
        if (partnerKind == QLatin1String("kh"))
            return QStringLiteral("客户代码");
        return QString();
    }
};
