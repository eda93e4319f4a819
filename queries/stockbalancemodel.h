#pragma once

#include "data/decimal.h"

#include <QColor>
#include <QIdentityProxyModel>
#include <optional>

class LazyTableModel;

// How the stock query's grid shows the raw rows of its list (the columns of
// StockQueryStore): centred titles, quantities as balances, and each row
// coloured against its material's stock limits: above the maximum on the
// tooltip colour, below the minimum on aqua (aqua wins when the limits
// contradict each other). A limit of 0 counts as set; no limit, no colour.
//
// Qt::EditRole gives the typed value (a Decimal for numbers, an int for
// ids, the text otherwise), which the export writes as number cells.
class StockBalanceModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    enum class Shade { Normal, AboveMaximum, BelowMinimum };

    explicit StockBalanceModel(LazyTableModel *list, QObject *parent = nullptr);

    LazyTableModel *list() const { return m_list; }

    static Shade shadeOf(const Decimal &quantity, const std::optional<Decimal> &maximum,
                         const std::optional<Decimal> &minimum);
    static QColor shadeColour(Shade shade);
    // The shade of a row, Normal while its chunk is still being read.
    Shade shade(int row) const;

    static bool isNumberColumn(int column);
    static QString title(int column);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant shown(const QModelIndex &index) const;
    QVariant typed(const QModelIndex &index) const;

    LazyTableModel *m_list;
};
