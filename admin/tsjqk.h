#pragma once

#include <QDialog>

class AppContext;
class QPushButton;

// 数据清空: empties the documents, and after them the master records, so that
// a company can start afresh. Each step asks first, naming what will be lost.
class Tsjqk : public QDialog
{
    Q_OBJECT

public:
    explicit Tsjqk(AppContext &context, QWidget *parent = nullptr);

    QPushButton *documentsButton = nullptr;  // 所有单据清空
    QPushButton *masterDataButton = nullptr; // 基础资料清空; enabled once the documents were cleared
    QPushButton *closeButton = nullptr;      // 关闭

private slots:
    void documentsClick();
    void masterDataClick();

private:
    bool confirm(const QString &loss);

    AppContext &m_context;
};
