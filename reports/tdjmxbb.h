#pragma once

#include "reports/documentreportrequest.h"
#include "reports/treportwindow.h"

// "单据明细报表": every line of one kind over a date range or accounting
// months. 单据 (or a double click) opens a row's document.
class Tdjmxbb : public TReportWindow
{
    Q_OBJECT

public:
    explicit Tdjmxbb(AppContext &context, QWidget *parent = nullptr);

    // Shows the header texts and builds the report for the request.
    void showReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText);
    const DocumentReportRequest &request() const { return m_request; }

    // The print and export permissions of the kind in the header.
    void mxbbqx();

protected:
    void drillDown(int row) override;
    void showCriteria() override;
    void afterBuild() override;
    QString exportFileName() const override;

private:
    DocumentReportRequest m_request;
};
