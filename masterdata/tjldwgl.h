#pragma once

#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The units of measure for reference: code and name of every unit, and the
// code of the chosen row below. Nothing here writes: the code field only
// follows the grid.
class Tjldwgl : public QDialog
{
    Q_OBJECT

public:
    explicit Tjldwgl(AppContext &context, QWidget *parent = nullptr);

    QTableWidget *DBGrid1 = nullptr;
    QLineEdit *DBEdit1 = nullptr; // 代码
    QPushButton *Button1 = nullptr; // 确定
    QPushButton *Button2 = nullptr; // 取消

private:
    void load(AppContext &context);
};
