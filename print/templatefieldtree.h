#pragma once

#include "print/templatefieldcatalog.h"

#include <QTreeWidget>

// The fields of the kind's documents under "主表" and "从表", each with its
// meaning, to be dragged onto the page. A number field of "从表" can also
// be summed into the report summary.
class TemplateFieldTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TemplateFieldTree(const TemplateFieldCatalog &catalog, QWidget *parent = nullptr);

    // The item of a field, for tests and for looking at it.
    QTreeWidgetItem *itemOf(const QString &dataSet, const QString &field) const;

signals:
    void fieldActivated(const QString &dataSet, const QString &field);
    void sumRequested(const QString &field);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum Role { DataSetRole = Qt::UserRole, FieldRole, NumberRole };
};
