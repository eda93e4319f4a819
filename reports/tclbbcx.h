#pragma once

#include "reports/tmovementcriteria.h"

class Tclkbb;

// "报表查询": the criteria of the receipt and issue report.
class Tclbbcx : public TMovementCriteria
{
    Q_OBJECT

public:
    explicit Tclbbcx(AppContext &context, QWidget *parent = nullptr);

protected:
    void confirm(const MovementReportCriteria &criteria) override;
};
