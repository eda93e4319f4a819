#pragma once

#include "reports/tdocumentreportcriteria.h"

// "明细单据报表": the criteria of the detail report. Its kind code follows
// the kind box.
class Tdjmxbbcx : public TDocumentReportCriteria
{
    Q_OBJECT

public:
    explicit Tdjmxbbcx(AppContext &context, QWidget *parent = nullptr);

protected:
    bool openReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText) override;
};
