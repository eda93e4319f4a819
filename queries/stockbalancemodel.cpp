/*
 * Shows the lazy stock list unchanged in shape through an identity proxy. It adds typed edit
 * values, formatted display text, right alignment for the three quantity columns, column titles,
 * and row shading by stock limits. For display roles, data() calls shown(), which formats what
 * typed() converts from the list's raw value. Shading reads the row's quantity, maximum and
 * minimum from the list directly. No cell is editable.
 */
#include "queries/stockbalancemodel.h"

#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "queries/stockquerystore.h"

#include <QGuiApplication>
#include <QPalette>

StockBalanceModel::StockBalanceModel(LazyTableModel *list, QObject *parent)
    : QIdentityProxyModel(parent), m_list(list)
{
    setSourceModel(list);
}

// The minimum is tested first, so a row that breaks both limits shows as below minimum. Example:
// quantity 5, minimum 10, maximum 3 gives BelowMinimum. A missing limit is not tested.
StockBalanceModel::Shade StockBalanceModel::shadeOf(const Decimal &quantity, const std::optional<Decimal> &maximum,
                                                    const std::optional<Decimal> &minimum)
{
    if (minimum && *minimum > quantity)
        return Shade::BelowMinimum;
    if (maximum && *maximum < quantity)
        return Shade::AboveMaximum;
    return Shade::Normal;
}

QColor StockBalanceModel::shadeColour(Shade shade)
{
    switch (shade) {
    case Shade::AboveMaximum:
        // Above-maximum rows take the palette's tooltip background, so they follow the theme;
        // below-minimum rows get a fixed colour.
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    case Shade::BelowMinimum:
        return QColor(0, 255, 255);
    case Shade::Normal:
        break;
    }
    return QColor();
}

StockBalanceModel::Shade StockBalanceModel::shade(int row) const
{
    // Shading never reads values from an unloaded row; such rows stay unshaded until their chunk
    // is loaded.
    if (!m_list->isRowLoaded(row))
        return Shade::Normal;
    const std::optional<Decimal> quantity = Decimal::fromSql(m_list->value(row, StockQueryStore::Quantity));
    // A null or unreadable quantity leaves the row unshaded, whatever its limits.
    if (!quantity)
        return Shade::Normal;
    return shadeOf(*quantity, Decimal::fromSql(m_list->value(row, StockQueryStore::Maximum)),
                   Decimal::fromSql(m_list->value(row, StockQueryStore::Minimum)));
}

bool StockBalanceModel::isNumberColumn(int column)
{
    return column == StockQueryStore::Quantity || column == StockQueryStore::Maximum
           || column == StockQueryStore::Minimum;
}

QString StockBalanceModel::title(int column)
{
    switch (column) {
    case StockQueryStore::MaterialNumber:
        return QStringLiteral("物料代码");
    case StockQueryStore::MaterialName:
        return QStringLiteral("物料名称");
    case StockQueryStore::SizeAndModel:
        return QStringLiteral("规格");
    case StockQueryStore::WarehouseNumber:
        return QStringLiteral("仓库代码");
    case StockQueryStore::WarehouseName:
        return QStringLiteral("仓库名称");
    case StockQueryStore::Unit:
        return QStringLiteral("单位");
    case StockQueryStore::Quantity:
        return QStringLiteral("数量");
    case StockQueryStore::Maximum:
        return QStringLiteral("充需最大库存量");
    case StockQueryStore::Minimum:
        return QStringLiteral("充需就小库存量");
    default:
        // Other columns fall back to the store's own column name, or an empty title if the index
        // is beyond that list.
        return StockQueryStore::columnNames().value(column);
    }
}

QVariant StockBalanceModel::typed(const QModelIndex &index) const
{
    // Through the list's own data(), which asks for the chunk and the one after it.
    const QVariant raw = QIdentityProxyModel::data(index, Qt::DisplayRole);
    // Null values, such as an unset limit, become an empty QVariant and show as blank cells.
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    switch (index.column()) {
    case StockQueryStore::Quantity:
    case StockQueryStore::Maximum:
    case StockQueryStore::Minimum:
        // A value that cannot be read as a number shows as blank, not as its raw text.
        if (const std::optional<Decimal> number = Decimal::fromSql(raw))
            return QVariant::fromValue(*number);
        return QVariant();
    case StockQueryStore::MaterialId:
    case StockQueryStore::WarehouseId:
        return raw.toInt();
    case StockQueryStore::Detail:
        return raw.toBool();
    default:
        return raw.toString();
    }
}

QVariant StockBalanceModel::shown(const QModelIndex &index) const
{
    const QVariant value = typed(index);
    // Only the three number columns produce Decimal values: quantity is formatted as a balance,
    // and the two limits as plain numbers.
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal number = value.value<Decimal>();
        return index.column() == StockQueryStore::Quantity ? NumberText::balance(number) : NumberText::plain(number);
    }
    return value;
}

QVariant StockBalanceModel::data(const QModelIndex &index, int role) const
{
    // Rows beyond the list's current count answer nothing for any role.
    if (!index.isValid() || index.row() >= m_list->rowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown(index);
    case Qt::EditRole:
        return typed(index);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(isNumberColumn(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const Shade rowShade = shade(index.row());
        return rowShade == Shade::Normal ? QVariant() : QVariant(shadeColour(rowShade));
    }
    case Qt::ForegroundRole:
        // Shaded rows use black text so it stays readable on both fixed background colours.
        return shade(index.row()) == Shade::Normal ? QVariant() : QVariant(QColor(Qt::black));
    default:
        return QVariant();
    }
}

QVariant StockBalanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return title(section);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags StockBalanceModel::flags(const QModelIndex &index) const
{
    // The editable flag is cleared whatever the source reports, so EditRole only serves the typed
    // value for reading.
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
