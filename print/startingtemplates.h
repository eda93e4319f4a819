#pragma once

#include "print/reporttemplate.h"

#include <QString>

// The templates a new installation starts with, one per document kind: a
// voucher of 241.2 × 92 mm with the kind's title, number, date, partner,
// warehouse and note (and business type and way where the kind has them),
// the seven line columns, totals, 制单 / 审核 / 业务员, the page number and
// the print date; at most five lines a sheet, a short last sheet ruled to
// the end. tools/templategen writes them into templates/ beside the program.
class StartingTemplates
{
public:
    static ReportTemplate forKind(int kindCode);
    // The voucher's title: "采购入库单".
    static QString titleOf(int kindCode);
};
