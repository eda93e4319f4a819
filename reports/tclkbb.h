#pragma once

#include "reports/movementreportcriteria.h"
#include "reports/receiptissuebuilder.h"
#include "reports/treportwindow.h"

class QPushButton;

// The receipt and issue report "出入库报表": per material the opening
// balance, receipts, issues and closing balance of a period (or receipts or
// issues alone, by report type), with per-warehouse analysis columns and a
// drill-down into the stock ledger of a material.
class Tclkbb : public TReportWindow
{
    Q_OBJECT

public:
    explicit Tclkbb(AppContext &context, QWidget *parent = nullptr);

    // The dialog's confirmation: header texts, then the build. The full
    // statement runs both analyses as well, receipts first.
    void clkbb(const MovementReportCriteria &criteria);
    // One of the header buttons: the analysis columns appended to the grid.
    void analyse(ReceiptIssueBuilder::Direction direction);

    const MovementReportCriteria &criteria() const { return m_criteria; }

    QLabel *warehouseLabel = nullptr;
    QPushButton *issuesButton = nullptr;   // 各仓库发出数分析
    QPushButton *receiptsButton = nullptr; // 各仓库收入数分析
    QAction *analysisAction = nullptr;     // 分析: never enabled

protected:
    void drillDown(int row) override;
    void showCriteria() override;
    void afterBuild() override;

private:
    void addHeaderRow();
    // What an export writes above the grid: the header as shown.
    QStringList titleLines() const;
    bool hasAnalysis(ReceiptIssueBuilder::Direction direction) const;
    void updateAnalysisButtons();
    // clbbqx
    void applyPermissions();
    bool holds(const QString &permission) const;

    MovementReportCriteria m_criteria;
};
