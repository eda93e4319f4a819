/*
 * Paints each cell as CurrentRowDelegate does, then adds the column's vertical rule and, in block
 * mode, a rule under a document's last line. It asks JournalGridModel for that last line.
 */
#include "queries/journalgriddelegate.h"

#include "queries/journalgridmodel.h"

#include <QPainter>

JournalGridDelegate::JournalGridDelegate(QAbstractItemView *view, const JournalGridModel *model)
    : CurrentRowDelegate(view), m_model(model)
{
}

void JournalGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    CurrentRowDelegate::paint(painter, option, index);
    const QRect cell = option.rect;
    painter->save();
    // Columns beyond the rules list get an invalid colour and no rule.
    const QColor rule = m_rules.value(index.column());
    if (rule.isValid()) {
        painter->setPen(rule);
        painter->drawLine(cell.topRight(), cell.bottomRight());
    }
    // endsDocument is queried only in block mode.
    if (m_blocks && m_model->endsDocument(index.row())) {
        painter->setPen(documentRule());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    }
    painter->restore();
}
