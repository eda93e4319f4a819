#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class FrozenColumnsView;

// The footer row under a journal grid: one cell under each column, lined
// up with the grid's columns as they scroll and resize, the frozen ones
// staying put as they do in the grid.
class JournalFooter : public QWidget
{
    Q_OBJECT

public:
    explicit JournalFooter(FrozenColumnsView *grid, QWidget *parent = nullptr);

    // The text under each column (by the grid's column number); others stay empty.
    void setTexts(const QHash<int, QString> &texts);
    QString text(int column) const { return m_texts.value(column); }
    void setRightAligned(const QList<int> &columns);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCell(QPainter &painter, int column, const QRect &cell) const;

    FrozenColumnsView *m_grid;
    QHash<int, QString> m_texts;
    QList<int> m_rightAligned;
};
