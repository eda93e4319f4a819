#pragma once

#include "reports/tdocumentreportcriteria.h"

class QCheckBox;
class QComboBox;

// "单据汇总查询": the criteria of the summary report, with the grouping
// method ("汇总方式", the rows of CK_hzfs for the kind code the menu hands
// over) and whether materials and subtotals are shown.
class Tdjhzcx : public TDocumentReportCriteria
{
    Q_OBJECT

public:
    explicit Tdjhzcx(AppContext &context, QWidget *parent = nullptr);

    void applyPreset(const CommandPreset &preset) override;
    QString kindCodeValue() const { return m_kindCode; }
    // Refills the method list for the kind, keeping the choice where the kind has it.
    void refillMethods();

    QComboBox *methodBox = nullptr;
    QCheckBox *detailCheck = nullptr;   // "明细是否显示"
    QCheckBox *subtotalCheck = nullptr; // "小计是否显示"

protected:
    int kindCode() const override;
    void fillRequest(DocumentReportRequest &request) const override;
    bool openReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_kindCode = QStringLiteral("1");
};
