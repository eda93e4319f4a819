/*
 * Criteria dialog of the stock ledger: it offers a single report type and on confirmation passes
 * the criteria to a Tclkmszbb window's showReport.
 */
#include "reports/tclmxbbcx.h"

#include "reports/reportwindowopener.h"
#include "reports/tclkmszbb.h"

#include <QComboBox>

Tclmxbbcx::Tclmxbbcx(AppContext &context, QWidget *parent)
    : TMovementCriteria(context, QStringLiteral("Tclmxbbcx"), QStringLiteral("明细帐报表查询"),
                        QStringLiteral("clmxbbcx"), LookupSlot::RangeSlot, parent)
{
    // Whatever items the base dialog put in the box are replaced by this one entry.
    ComboBox1->clear();
    ComboBox1->addItem(QStringLiteral("商品物料收发明细表"));
}

void Tclmxbbcx::confirm(const MovementReportCriteria &criteria)
{
    if (Tclkmszbb *ledger = openReportWindow<Tclkmszbb>(context(), QStringLiteral("Tclkmszbb")))
        ledger->showReport(criteria);
}
