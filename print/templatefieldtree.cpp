/*
 * A two-level tree of the catalog's fields, with one top item per data set and its fields beneath.
 * Fields are dragged from it onto the design canvas, or activated by double-click or from the
 * context menu. Each field item carries its data set, name and number flag in item data roles, and
 * the double-click, drag and menu handlers all read those roles instead of parsing the visible
 * text. Activating a field emits fieldActivated; the menu's sum entry emits sumRequested.
 */
#include "print/templatefieldtree.h"

#include "print/documentprintform.h"
#include "print/templatecanvas.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>

TemplateFieldTree::TemplateFieldTree(const TemplateFieldCatalog &catalog, QWidget *parent)
    : QTreeWidget(parent)
{
    setAccessibleName(QStringLiteral("字段"));
    setAccessibleDescription(QStringLiteral("把字段拖到页面上的区里；从表的数字字段拖到汇总区即为合计"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("字段"), QStringLiteral("含义")});
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);

    const QList<QPair<QString, QString>> sets = {
        {DocumentPrintForm::masterName(), QStringLiteral("单据表头")},
        {DocumentPrintForm::linesName(), QStringLiteral("明细行")},
    };
    for (const auto &[dataSet, meaning] : sets) {
        auto *top = new QTreeWidgetItem(this, {dataSet, meaning});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        // Data set headings are only enabled, not selectable or draggable. The handlers below
        // still check for them and reject them.
        top->setFlags(Qt::ItemIsEnabled);
        for (const TemplateFieldCatalog::Field &field : catalog.fields(dataSet)) {
            auto *item = new QTreeWidgetItem(top, {field.name, field.meaning});
            item->setData(0, DataSetRole, dataSet);
            item->setData(0, FieldRole, field.name);
            item->setData(0, NumberRole, field.number);
            item->setToolTip(0, QStringLiteral("%1 — 拖到页面上放置").arg(field.expression()));
            item->setToolTip(1, field.meaning);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        top->setExpanded(true);
    }
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // A heading has no parent, so double-clicking it does nothing.
        if (item && item->parent())
            emit fieldActivated(item->data(0, DataSetRole).toString(), item->data(0, FieldRole).toString());
    });
}

QTreeWidgetItem *TemplateFieldTree::itemOf(const QString &dataSet, const QString &field) const
{
    for (int top = 0; top < topLevelItemCount(); ++top) {
        QTreeWidgetItem *set = topLevelItem(top);
        for (int i = 0; i < set->childCount(); ++i) {
            QTreeWidgetItem *item = set->child(i);
            // The data set must match exactly and the field name in any case; only the two levels
            // built in the constructor are searched.
            if (item->data(0, DataSetRole).toString() == dataSet
                && item->data(0, FieldRole).toString().compare(field, Qt::CaseInsensitive) == 0)
                return item;
        }
    }
    return nullptr;
}

QStringList TemplateFieldTree::mimeTypes() const
{
    return {TemplateCanvas::fieldMimeType()};
}

QMimeData *TemplateFieldTree::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Returning null cancels the drag, which happens for an empty list or a data set heading. Only
    // the first item is used, since the selection is single.
    if (items.isEmpty() || !items.first()->parent())
        return nullptr;
    auto *data = new QMimeData;
    const QTreeWidgetItem *item = items.first();
    // The canvas reads the data set and field as two UTF-8 lines. The plain-text form "[data
    // set.field]" serves drop targets that accept only text.
    data->setData(TemplateCanvas::fieldMimeType(), QStringLiteral("%1\n%2")
                                                       .arg(item->data(0, DataSetRole).toString(),
                                                            item->data(0, FieldRole).toString())
                                                       .toUtf8());
    data->setText(QStringLiteral("[%1.%2]").arg(item->data(0, DataSetRole).toString(),
                                                item->data(0, FieldRole).toString()));
    return data;
}

void TemplateFieldTree::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    if (!item || !item->parent())
        return;
    const QString dataSet = item->data(0, DataSetRole).toString();
    const QString field = item->data(0, FieldRole).toString();
    QMenu menu(this);
    // The lambdas capture copies of the data set and field, so they do not read the item again
    // when the action fires.
    menu.addAction(QStringLiteral("放到当前区"), this, [=, this] { emit fieldActivated(dataSet, field); });
    QAction *sum = menu.addAction(QStringLiteral("在汇总区加合计"), this, [=, this] { emit sumRequested(field); });
    // Summing is offered only for number fields of the lines data set; for other fields the entry
    // is shown disabled.
    sum->setEnabled(dataSet == DocumentPrintForm::linesName() && item->data(0, NumberRole).toBool());
    menu.exec(event->globalPos());
}
