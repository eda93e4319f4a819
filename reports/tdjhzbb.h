#pragma once

#include "reports/documentreportrequest.h"
#include "reports/treportwindow.h"

class QLabel;

// "单据汇总报表": one kind's lines summed per material within a grouping.
// 明细 (or a double click) on a material row opens the detail report of
// that material, group and period.
class Tdjhzbb : public TReportWindow
{
    Q_OBJECT

public:
    explicit Tdjhzbb(AppContext &context, QWidget *parent = nullptr);

    void showReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText);
    const DocumentReportRequest &request() const { return m_request; }

    // The detail report's request for a material row; none for other rows.
    std::optional<DocumentReportRequest> drillRequest(int row) const;

    // The print and export permissions of the kind in the header.
    void hzbbqx();

    QLabel *kindLabel = nullptr; // the kind beside "单汇总报表"

protected:
    void drillDown(int row) override;
    void showCriteria() override;
    void afterBuild() override;
    QString exportFileName() const override;

private:
    DocumentReportRequest m_request;
};
