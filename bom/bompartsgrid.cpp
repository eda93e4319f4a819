/*
 * Lists parts as read-only, whole-row-selectable rows numbered from 1, with code and name columns,
 * and the name column takes the remaining width.
 */
#include "bom/bompartsgrid.h"

#include <QHeaderView>

BomPartsGrid::BomPartsGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("partsGrid"));
    setAccessibleName(QStringLiteral("部组件内容"));
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("代码"), QStringLiteral("名称")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    horizontalHeader()->resizeSection(0, 48);
    horizontalHeader()->resizeSection(1, 110);
    horizontalHeader()->setStretchLastSection(true);
    // Starts with the single blank row that showParts() gives for no parts.
    showParts({});
}

void BomPartsGrid::showParts(const QList<BomComponent> &parts)
{
    clearContents();
    m_partCount = int(parts.size());
    // With no parts, one blank row remains while m_partCount stays 0, so callers should read
    // partCount() rather than rowCount(); three parts give rows 1 to 3.
    setRowCount(std::max(1, m_partCount));
    for (int row = 0; row < m_partCount; ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        number->setTextAlignment(Qt::AlignCenter);
        setItem(row, 0, number);
        setItem(row, 1, new QTableWidgetItem(parts.at(row).number));
        setItem(row, 2, new QTableWidgetItem(parts.at(row).name));
    }
}
