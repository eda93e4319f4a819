#pragma once

#include "reports/reportgrid.h"

#include <QHeaderView>

// The horizontal header of a report grid: one or more rows of titles, with
// cells merged across columns and rows as the report's header says. The
// merged cells follow the columns when they are resized or hidden.
class ReportHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ReportHeaderView(QWidget *parent = nullptr);

    void setCells(const QList<ReportHeaderCell> &cells, int rowCount);
    int headerRowCount() const { return m_rowCount; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    int rowHeight() const;
    // The rectangle of a merged cell in the header's coordinates.
    QRect cellRect(const ReportHeaderCell &cell) const;

    QList<ReportHeaderCell> m_cells;
    int m_rowCount = 1;
};
