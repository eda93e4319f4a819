/*
 * Criteria dialog of the receipt and issue report: on confirmation it asks openReportWindow for a
 * Tclkbb window and, when one comes back, passes it the criteria to build.
 */
#include "reports/tclbbcx.h"

#include "reports/reportwindowopener.h"
#include "reports/tclkbb.h"

Tclbbcx::Tclbbcx(AppContext &context, QWidget *parent)
    : TMovementCriteria(context, QStringLiteral("Tclbbcx"), QStringLiteral("报表查询"), QStringLiteral("clbbcx"),
                        LookupSlot::PickerMode, parent)
{
}

void Tclbbcx::confirm(const MovementReportCriteria &criteria)
{
    if (Tclkbb *report = openReportWindow<Tclkbb>(context(), QStringLiteral("Tclkbb")))
        report->clkbb(criteria);
}
