/*
 * Wraps a LazyTableModel row for row and changes only how cells look: display text per catalogue
 * column, alignment, row colours and header captions. setList must run before data returns
 * anything, because every role answers an empty value while m_list is null. m_columns is indexed
 * from grid column FirstCatalogueColumn, so grid column 2 maps to m_columns[0]. The row facts
 * (key, detail flag, name) are read raw from the source by column, not through this proxy's
 * formatting.
 */
#include "masterdata/mastergridmodel.h"

#include "data/decimal.h"
#include "data/lazytablemodel.h"
#include "data/numbertext.h"
#include "data/sqldialect.h"
#include "masterdata/masterliststore.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Fixed source positions of FItemID and FDetail, matching the first two columns every
// MasterListStore list selects.
constexpr int ItemIdColumn = 0;
constexpr int DetailColumn = 1;

// A flag may arrive as text or as a number or bool: the strings "1", "true" and "t" (any case,
// spaces trimmed) count as true and any other string as false; non-string values use QVariant's
// own bool conversion, so an invalid value reads false.
bool truthOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("1") || text == QLatin1String("true") || text == QLatin1String("t");
    }
    return value.toBool();
}

} // namespace

MasterGridModel::MasterGridModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

// The source is installed last, so the reset that setSourceModel emits reaches views only after
// m_list and m_columns already describe the new list.
void MasterGridModel::setList(LazyTableModel *source, const QList<CatalogueColumn> &columns)
{
    m_list = source;
    m_columns = columns;
    setSourceModel(source);
}

// Static, so it can be used without a model instance.
QColor MasterGridModel::groupColour()
{
    return QColor(Qt::cyan);
}

// Maps a grid column to its catalogue entry by subtracting FirstCatalogueColumn: grid column 4
// gives m_columns[2], while columns 0 and 1 and anything past the catalogue give null.
const CatalogueColumn *MasterGridModel::catalogueColumn(int column) const
{
    const int at = column - MasterListStore::FirstCatalogueColumn;
    return at >= 0 && at < m_columns.size() ? &m_columns.at(at) : nullptr;
}

int MasterGridModel::itemId(int row) const
{
    return m_list ? m_list->value(row, ItemIdColumn).toInt() : 0;
}

bool MasterGridModel::isDetail(int row) const
{
    return m_list && truthOf(m_list->value(row, DetailColumn));
}

QString MasterGridModel::name(int row) const
{
    return m_list ? m_list->value(row, QStringLiteral("FName")).toString() : QString();
}

// Non-catalogue columns and invalid values pass through unchanged. A yes/no column shows the no
// caption for a null or empty value and otherwise the caption of truthOf; a number column is
// parsed as a SQL decimal and rendered in the grid's number format.
QVariant MasterGridModel::shown(const QModelIndex &index) const
{
    const QVariant raw = QIdentityProxyModel::data(index, Qt::DisplayRole);
    const CatalogueColumn *column = catalogueColumn(index.column());
    if (!column || !raw.isValid())
        return raw;
    if (column->isYesNo())
        return raw.isNull() || raw.toString().isEmpty() ? SqlDialect::yesNoCaption(false) : SqlDialect::yesNoCaption(truthOf(raw));
    if (column->isNumber())
        return NumberText::grid(Decimal::fromSql(raw));
    return raw;
}

// Only the roles handled here answer; every other role, edit and decoration included, returns an
// empty QVariant instead of the source's value.
QVariant MasterGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_list)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shown(index);
    case Qt::TextAlignmentRole: {
        const CatalogueColumn *column = catalogueColumn(index.column());
        if (column && column->isNumber())
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        // Rows the lazy source has not loaded get no colour; otherwise their missing FDetail would
        // read false and they would be painted as groups.
        if (!m_list->isRowLoaded(index.row()))
            return QVariant();
        return isDetail(index.row()) ? QGuiApplication::palette().color(QPalette::ToolTipBase) : groupColour();
    case Qt::ForegroundRole:
        if (!m_list->isRowLoaded(index.row()))
            return QVariant();
        return isDetail(index.row()) ? QGuiApplication::palette().color(QPalette::ToolTipText) : QColor(Qt::black);
    default:
        return QVariant();
    }
}

// Horizontal captions come from the catalogue and the two key columns get fixed captions; vertical
// headers and other roles fall through to the proxy.
QVariant MasterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            if (const CatalogueColumn *column = catalogueColumn(section))
                return column->caption;
            return section == ItemIdColumn ? QStringLiteral("编号") : QStringLiteral("明细");
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
