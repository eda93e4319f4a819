#pragma once

#include "reports/tmovementcriteria.h"

// "明细帐报表查询": the criteria of the stock ledger. Its report type box
// plays no part in the ledger.
class Tclmxbbcx : public TMovementCriteria
{
    Q_OBJECT

public:
    explicit Tclmxbbcx(AppContext &context, QWidget *parent = nullptr);

protected:
    void confirm(const MovementReportCriteria &criteria) override;
};
