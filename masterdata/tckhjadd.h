#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

// "增加仓库货架": the name, tiers and positions per tier of a new shelf. The
// shelves dialog stores what is accepted here.
class Tckhjadd : public QDialog
{
    Q_OBJECT

public:
    explicit Tckhjadd(QWidget *parent = nullptr);

    // Empties the name for the next shelf.
    void prepare();

    QString shelfName() const;
    int tiers() const;
    int positions() const;

    QLineEdit *Edit1 = nullptr;      // 货架名称
    QSpinBox *SpinEdit1 = nullptr;   // 货架层数
    QSpinBox *SpinEdit2 = nullptr;   // 货架列数
    QPushButton *Button1 = nullptr;  // 确定
    QPushButton *Button2 = nullptr;  // 取消
};
