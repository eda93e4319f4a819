#pragma once

#include "reports/documentreportrequest.h"
#include "reports/masterwindowpicker.h"
#include "shell/commandpreset.h"
#include "shell/pickerreceiver.h"

#include <QDialog>

class AppContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The criteria dialog of the document detail and summary reports: a date
// range or a range of accounting months, the material, warehouse and
// partner code ranges with their look-ups, department and salesperson, and
// the kind. Made once and kept hidden between uses, so its entries stay.
// 确定 hands the report window its request.
class TDocumentReportCriteria : public QDialog, public PickerReceiver
{
    Q_OBJECT

public:
    ~TDocumentReportCriteria() override;

    // What a menu command writes in before showing the dialog.
    static void applyPreset(QDialog *dialog, const CommandPreset &preset);
    virtual void applyPreset(const CommandPreset &preset);

    // The request 确定 would hand over (the months' dates not yet read).
    DocumentReportRequest request() const;
    // 确定: the report window opens (or comes forward) and builds; the dialog closes.
    void confirm();

    // "gys" or "kh".
    QString partnerKind() const { return m_partnerKind; }
    bool isMonthMode() const;

    void receivePick(const Pick &pick) override;
    QString callerCaption() const override { return QString(); }

    QGroupBox *dateBox = nullptr;    // GroupBox1 "日期"
    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    QGroupBox *monthBox = nullptr;   // GroupBox3 "年度"
    QSpinBox *startYear = nullptr;
    QSpinBox *startMonth = nullptr;
    QSpinBox *endYear = nullptr;
    QSpinBox *endMonth = nullptr;
    QList<QToolButton *> startSteps; // 上一年, 上一月, 下一月, 下一年
    QList<QToolButton *> endSteps;
    QLineEdit *materialFrom = nullptr;
    QLineEdit *materialTo = nullptr;
    QLineEdit *warehouseFrom = nullptr;
    QLineEdit *warehouseTo = nullptr;
    QComboBox *departmentBox = nullptr;
    QComboBox *staffBox = nullptr;
    QGroupBox *partnerBox = nullptr; // GroupBox5
    QLabel *partnerLabel = nullptr;  // StaticText13
    QLineEdit *partnerFrom = nullptr;
    QLineEdit *partnerTo = nullptr;
    QComboBox *kindBox = nullptr;    // ComboBox1
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    // Look-ups by range slot "1" … "6".
    QList<QToolButton *> lookUpButtons;

protected:
    TDocumentReportCriteria(AppContext &context, const QString &callerKey, const QString &caption, QWidget *parent);

    AppContext &context() const { return m_context; }
    // The summary dialog adds its controls here.
    QWidget *extraArea() const { return m_extraArea; }
    // The kind code the request names.
    virtual int kindCode() const;
    virtual void fillRequest(DocumentReportRequest &request) const { Q_UNUSED(request); }
    // Opens the report window and starts its build; false when it could not open.
    virtual bool openReport(const DocumentReportRequest &request, const QString &rangeText, const QString &datesText) = 0;

    void showEvent(QShowEvent *event) override;

private:
    void buildLayout(const QString &caption);
    QWidget *buildCodeRows();
    void fillLists();
    void lookUp(const QString &slot);
    QLineEdit *slotBox(const QString &slot) const;
    // The range and dates texts of the header.
    void headerTexts(DocumentReportRequest &request, QString &rangeText, QString &datesText) const;

    AppContext &m_context;
    QString m_callerKey;
    QString m_partnerKind = QStringLiteral("gys");
    QWidget *m_extraArea = nullptr;
    bool m_listsFilled = false;
    MasterWindowPicker m_picker;
};
