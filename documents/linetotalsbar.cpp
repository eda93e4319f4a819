/*
 * Draws the model's totals row as a strip owned by the grid, which LineGridView places under its
 * viewport. Model changes, column resizes and horizontal scrolls all run refresh. refresh rebuilds
 * the accessible description from the shown totals and schedules a repaint. paintEvent lays each
 * visible column at its header section's viewport position, so the strip scrolls sideways and
 * resizes with the cells above it.
 */
#include "documents/linetotalsbar.h"

#include "documents/linegridmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

LineTotalsBar::LineTotalsBar(QTableView *grid, LineGridModel *model)
    : QWidget(grid), m_grid(grid), m_model(model)
{
    setObjectName(QStringLiteral("totalsBar"));
    setAccessibleName(QStringLiteral("合计"));
    const auto repaint = [this] { refresh(); };
    connect(model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
    connect(model, &QAbstractItemModel::rowsInserted, this, repaint);
    connect(model, &QAbstractItemModel::rowsRemoved, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize LineTotalsBar::sizeHint() const
{
    // The width follows the viewport; the height is one default row plus two pixels.
    return QSize(m_grid->viewport()->width(), m_grid->verticalHeader()->defaultSectionSize() + 2);
}

QString LineTotalsBar::text(int column) const
{
    // DisplayRole text, so numbers come out with two places and digit grouping, as in the grid.
    return m_model->index(m_model->totalsRow(), column).data().toString();
}

void LineTotalsBar::refresh()
{
    QStringList shown;
    const QAbstractItemModel *model = m_model;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString total = text(column).trimmed();
        // Column 0 is read alone and every other total is prefixed by its column title. The parts
        // are joined with a full-width comma, giving for example "<column 0 text>，<title>
        // 1,234.50".
        if (!total.isEmpty() && !m_grid->isColumnHidden(column))
            shown << (column == 0 ? total : model->headerData(column, Qt::Horizontal).toString() + QLatin1Char(' ') + total);
    }
    setAccessibleDescription(shown.join(QStringLiteral("，")));
    update();
}

void LineTotalsBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe9, 0xed, 0xf3));
    painter.setPen(QColor(0xa9, 0xb3, 0xc1));
    painter.drawLine(rect().topLeft(), rect().topRight());
    const QHeaderView *header = m_grid->horizontalHeader();
    const int row = m_model->totalsRow();
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_grid->isColumnHidden(column))
            continue;
        // The cell starts one pixel down, below the top border line.
        const QRect cell(header->sectionViewportPosition(column), 1, header->sectionSize(column), height() - 1);
        // Columns scrolled wholly out of the strip are not drawn.
        if (cell.right() < 0 || cell.left() > width())
            continue;
        painter.setPen(QColor(0xc7, 0xce, 0xd8));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        const QModelIndex index = m_model->index(row, column);
        const QString shown = index.data().toString();
        if (shown.isEmpty())
            continue;
        const QVariant colour = index.data(Qt::ForegroundRole);
        // A ForegroundRole brush, as on a red document, wins over the palette's text colour.
        painter.setPen(colour.canConvert<QBrush>() ? colour.value<QBrush>().color() : palette().color(QPalette::Text));
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        // Vertical centring is always added, whatever alignment the model gives.
        const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawText(cell.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter), shown);
    }
}
