#pragma once

#include "masterdata/columncatalogue.h"

#include <QIdentityProxyModel>

class LazyTableModel;

// How the record grid of a master record window shows the raw rows of its
// list: the catalogue's captions as centred titles, numbers in the grid
// format, yes/no columns as 是 and 否, groups on cyan and detail records on
// the tooltip colour.
class MasterGridModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit MasterGridModel(QObject *parent = nullptr);

    // The rows come from `source`, whose columns are FItemID, FDetail and
    // then the catalogue's columns in order.
    void setList(LazyTableModel *source, const QList<CatalogueColumn> &columns);
    LazyTableModel *list() const { return m_list; }

    // The catalogue column shown in a grid column; none for FItemID and FDetail.
    const CatalogueColumn *catalogueColumn(int column) const;

    int itemId(int row) const;
    bool isDetail(int row) const;
    // The record's name (FName), for the delete question.
    QString name(int row) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QColor groupColour();

private:
    QVariant shown(const QModelIndex &index) const;

    LazyTableModel *m_list = nullptr;
    QList<CatalogueColumn> m_columns;
};
