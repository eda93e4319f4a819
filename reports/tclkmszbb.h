#pragma once

#include "reports/movementreportcriteria.h"
#include "reports/treportwindow.h"

// The stock ledger "出入库明细帐": the opening balance, every receipt and
// issue line of the period in date order with the running balance, "本期"
// and "累计", one block per material; 单据 opens the line's document.
class Tclkmszbb : public TReportWindow
{
    Q_OBJECT

public:
    explicit Tclkmszbb(AppContext &context, QWidget *parent = nullptr);

    // The dialog's confirmation: header texts, then the build.
    void showReport(const MovementReportCriteria &criteria);
    // The build alone; the header keeps its texts (a drill-down).
    void clmxckbb(const StockMovementRequest &request);

    const StockMovementRequest &request() const { return m_request; }

    QLabel *warehouseLabel = nullptr;

protected:
    void drillDown(int row) override;
    void showCriteria() override;
    void afterBuild() override;

private:
    // mxbbqx
    void applyPermissions();
    bool holds(const QString &permission) const;

    StockMovementRequest m_request;
};
