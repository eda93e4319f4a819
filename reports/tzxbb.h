#pragma once

#include "reports/documentreportrequest.h"
#include "reports/statisticsrequest.h"
#include "reports/treportwindow.h"

#include <optional>

// "报表": a statistics report of the board, built from the criteria of
// Tbbcx. The title decides the print and export permissions (bbqx) and the
// detail report 明细 drills into; 过滤 shows the criteria again.
class Tzxbb : public TReportWindow
{
    Q_OBJECT

public:
    explicit Tzxbb(AppContext &context, QWidget *parent = nullptr);

    // Shows the title and range and builds the report.
    void showStatistics(const StatisticsRequest &request, const QString &rangeText);
    const StatisticsRequest &request() const { return m_request; }

    // The print, preview and export permissions of the title shown.
    void bbqx();
    // The detail report's request for a material row; none for the other rows.
    std::optional<DocumentReportRequest> drillRequest(int row) const;

protected:
    void drillDown(int row) override;
    void showCriteria() override;
    void afterBuild() override;
    QString exportFileName() const override;

private:
    StatisticsRequest m_request;
};
