#pragma once

#include <QWidget>

class LineGridModel;
class QTableView;

// The totals row of the line grid, kept in sight under the lines whatever
// is scrolled: it draws the model's totals row cell by cell, following the
// grid's columns as they are resized, hidden or scrolled sideways.
class LineTotalsBar : public QWidget
{
    Q_OBJECT

public:
    LineTotalsBar(QTableView *grid, LineGridModel *model);

    QSize sizeHint() const override;
    // The text of a column's total as shown ("" for a column without one).
    QString text(int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QTableView *m_grid;
    LineGridModel *m_model;
};
