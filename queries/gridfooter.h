#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QTableView;

// The fixed totals row under a grid: one cell per grid column, following
// the columns as they are resized, moved, hidden or scrolled, each showing
// the text it was given (a caption, a sum) or nothing.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(QTableView *grid, QWidget *parent = nullptr);

    void setText(int column, const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    QString text(int column) const { return m_cells.value(column).text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Cell
    {
        QString text;
        Qt::Alignment alignment;
    };

    void updateAccessibleText();

    QTableView *m_grid;
    QHash<int, Cell> m_cells;
};
