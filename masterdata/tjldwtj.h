#pragma once

#include "masterdata/unitstore.h"

#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;

// Adds a unit of measure. Enter walks code, name and sequence number, and
// Enter in the last field presses 确定. A refused entry keeps what was typed.
class Tjldwtj : public QDialog
{
    Q_OBJECT

public:
    explicit Tjldwtj(AppContext &context, QWidget *parent = nullptr);

    // The unit the last 确定 added.
    const UnitRecord &addedUnit() const { return m_added; }

    QLineEdit *Edit1 = nullptr; // 代码
    QLineEdit *Edit2 = nullptr; // 名称
    QLineEdit *Edit3 = nullptr; // 序号
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 取消

private:
    void Button1Click();

    AppContext &m_context;
    UnitRecord m_added;
};
