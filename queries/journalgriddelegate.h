#pragma once

#include "masterdata/currentrowdelegate.h"

#include <QColor>
#include <QList>

class JournalGridModel;

// Paints a journal grid's cells as record grids do and draws its rules on
// top: a vertical rule at the right edge of each column in that column's
// colour, and, when documents are shown as blocks, a rule under the last
// line of each document.
class JournalGridDelegate : public CurrentRowDelegate
{
    Q_OBJECT

public:
    JournalGridDelegate(QAbstractItemView *view, const JournalGridModel *model);

    // One colour per column; an invalid colour draws no rule.
    void setColumnRules(const QList<QColor> &rules) { m_rules = rules; }
    void setDocumentBlocks(bool blocks) { m_blocks = blocks; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QColor lightRule() { return QColor(233, 233, 233); }
    static QColor lineDataRule() { return QColor(143, 188, 143); }
    static QColor headerRule() { return QColor(Qt::black); }
    static QColor documentRule() { return QColor(230, 230, 230); }

private:
    const JournalGridModel *m_model;
    QList<QColor> m_rules;
    bool m_blocks = false;
};
