#pragma once

#include "reports/movementreportcriteria.h"
#include "reports/masterwindowpicker.h"
#include "shell/commandpreset.h"
#include "shell/pickerreceiver.h"

#include <QDialog>

class AppContext;
class MonthRangeBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The criteria dialog of the receipt and issue report and of the stock
// ledger: dates or accounting months, a material number range with look-ups,
// the report type, one warehouse or "全部仓库", and "包括调拨单". Made once and
// kept hidden between uses, so its entries stay.
class TMovementCriteria : public QDialog, public PickerReceiver
{
    Q_OBJECT

public:
    // How the materials window is told which box a look-up fills.
    enum class LookupSlot { PickerMode, RangeSlot };

    TMovementCriteria(AppContext &context, const QString &objectName, const QString &caption, const QString &pickerKey,
                      LookupSlot lookupSlot, QWidget *parent);

    // What a menu command or a link sets: the report type and the date or month group.
    void applyPreset(const CommandPreset &preset);
    // The criteria as the controls hold them now.
    MovementReportCriteria criteria() const;

    void receivePick(const Pick &pick) override;
    QString callerCaption() const override { return QString(); }

    QGroupBox *GroupBox1 = nullptr; // dates
    QDateEdit *startDate = nullptr;
    QDateEdit *endDate = nullptr;
    MonthRangeBox *GroupBox3 = nullptr; // months
    QLineEdit *materialFrom = nullptr;
    QLineEdit *materialTo = nullptr;
    QPushButton *materialFromButton = nullptr;
    QPushButton *materialToButton = nullptr;
    QComboBox *ComboBox1 = nullptr; // report type
    QComboBox *warehouseBox = nullptr;
    QCheckBox *transfersBox = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    static QString everyWarehouse() { return QStringLiteral("全部仓库"); }

protected:
    // Builds the report for the criteria; the dialog then closes.
    virtual void confirm(const MovementReportCriteria &criteria) = 0;
    AppContext &context() { return m_context; }
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fillWarehouses();
    void lookUp(const QString &slot);
    void okClick();

    AppContext &m_context;
    QString m_pickerKey;
    MasterWindowPicker m_picker;
    LookupSlot m_lookupSlot;
};
