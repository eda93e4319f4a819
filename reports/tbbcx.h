#pragma once

#include "reports/statisticsrequest.h"
#include "shell/commandpreset.h"

#include <QDialog>

class AppContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// "报表查询": the criteria of the board's five statistics reports. The board
// presets the kind, grouping method, group title and key and the report's
// title (which becomes the caption), and shows either the supplier row or
// the material row. Both drop-downs are read again each time the dialog is
// shown. 确定 builds the report in 报表 (Tzxbb).
class Tbbcx : public QDialog
{
    Q_OBJECT

public:
    explicit Tbbcx(AppContext &context, QWidget *parent = nullptr);

    static QString designedCaption();
    void applyPreset(const CommandPreset &preset);

    QString title() const { return m_title; }
    int kindCode() const { return m_kindCode; }
    int groupingId() const { return m_groupingId; }
    QString groupTitle() const { return m_groupTitle; }
    QString groupKey() const { return m_groupKey; }

    // The request as the dialog holds it now, without its grouping.
    StatisticsRequest request() const;
    // " 日期：2026-11-13至2026-12-13     "
    QString rangeText() const;

    QGroupBox *GroupBox1 = nullptr; // 日期
    QGroupBox *GroupBox5 = nullptr; // supplier row
    QGroupBox *GroupBox2 = nullptr; // material row
    QDateEdit *DateTimePicker1 = nullptr;
    QDateEdit *DateTimePicker2 = nullptr;
    QComboBox *supplierBox = nullptr;
    QComboBox *materialBox = nullptr;
    QCheckBox *CheckBox1 = nullptr; // 明细是否显示
    QCheckBox *CheckBox2 = nullptr; // 小计是否显示
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 取消

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Button1Click();
    void refillLists();

    AppContext &m_context;
    QString m_title;
    int m_kindCode = 0;
    int m_groupingId = 0;
    QString m_groupTitle;
    QString m_groupKey;
};
