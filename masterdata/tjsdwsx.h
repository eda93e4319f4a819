#pragma once

#include "masterdata/unitstore.h"

#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;

// Changes a unit of measure: shown with the unit's code, name and sequence
// number. A refused entry keeps what was typed.
class Tjsdwsx : public QDialog
{
    Q_OBJECT

public:
    explicit Tjsdwsx(AppContext &context, QWidget *parent = nullptr);

    // Fills the fields from the unit to be changed.
    void setUnit(const UnitRecord &unit);
    // The unit as the last 确定 wrote it.
    const UnitRecord &unit() const { return m_unit; }

    QLineEdit *Edit1 = nullptr; // 代码
    QLineEdit *Edit2 = nullptr; // 名称
    QLineEdit *Edit3 = nullptr; // the sequence number, under the caption 科目代码
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 取消

private:
    void Button1Click();

    AppContext &m_context;
    UnitRecord m_unit;
};
