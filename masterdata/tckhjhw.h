#pragma once

#include "masterdata/shelfstore.h"

#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "货位信息": one shelf drawn as a grid, the highest tier on top and the
// positions from left to right. Nothing is stored per position; a click on
// the grid opens the materials window.
class Tckhjhw : public QDialog
{
    Q_OBJECT

public:
    explicit Tckhjhw(AppContext &context, QWidget *parent = nullptr);

    // Reads the shelf and draws it; false when it is gone.
    bool showShelf(int shelfId);

    // The header captions of a shelf: "第3层" ... "第1层" from the top, and
    // the name followed by the position in three digits from the left.
    static QString cornerCaption(const QString &name);
    static QStringList tierCaptions(int tiers);
    static QStringList positionCaptions(const QString &name, int positions);

    QString cornerText() const;

    QTabWidget *PageControl1 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QLineEdit *Edit1 = nullptr; // 货架名称
    QLineEdit *Edit2 = nullptr; // 货架状态
    QPushButton *Button1 = nullptr; // opens the materials window

private:
    void openMaterials();

    AppContext &m_context;
    QLabel *m_corner = nullptr;
    int m_shelfId = 0;
};
