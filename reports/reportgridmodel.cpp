/*
 * Presents a ReportGrid as a flat Qt table. setGrid swaps in a whole grid inside a model reset,
 * rowCount and columnCount read its sizes, and data answers each role from the row and its column
 * spec. displayText and background are static, so printing and export format cells the same way
 * the screen does. A cell's untouched value stays reachable through EditRole and the two custom
 * roles.
 */
#include "reports/reportgridmodel.h"

#include "data/decimal.h"
#include "data/numbertext.h"

#include <QApplication>
#include <QDate>
#include <QPalette>

ReportGridModel::ReportGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void ReportGridModel::setGrid(ReportGrid grid)
{
    // The reset brackets the move so that attached views drop their cached indexes before the rows
    // and columns change under them.
    beginResetModel();
    m_grid = std::move(grid);
    endResetModel();
    // Headers are announced on their own because the columns may have changed. With no columns,
    // the range clamps to 0..0 rather than 0..-1.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(m_grid.columns.size()) - 1));
    emit gridChanged();
}

int ReportGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(m_grid.rows.size());
}

int ReportGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid.columns.size());
}

QVariant ReportGridModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes left over from an earlier grid; the at() lookups below rely on both bounds.
    if (!index.isValid() || index.row() >= m_grid.rows.size() || index.column() >= m_grid.columns.size())
        return {};
    const ReportRow &row = m_grid.rows.at(index.row());
    const ReportColumn &column = m_grid.columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Formatted text for the view; EditRole below gives the raw value, for example a Decimal
        // rather than its grouped text.
        return displayText(row.cell(index.column()), column.format);
    case Qt::EditRole:
        return row.cell(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::BackgroundRole: {
        const QColor colour = background(row.kind);
        // A detail row gets an invalid colour, which becomes an empty QVariant so the view keeps
        // its default background.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole:
        // Only grand totals change the text colour, pairing HighlightedText with the Highlight
        // background that background() picks.
        if (row.kind == ReportRowKind::GrandTotal)
            return QApplication::palette().color(QPalette::HighlightedText);
        return {};
    case RowKindRole:
        return int(row.kind);
    case KeysRole:
        return row.keys;
    default:
        return {};
    }
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections out of range fall back to the base implementation.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_grid.columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_grid.columns.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QString ReportGridModel::displayText(const QVariant &value, ReportColumn::Format format)
{
    // Invalid and null cells show as empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    // Decimal is matched by its meta type before the generic toString, and NumberText::grid
    // renders it.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return NumberText::grid(value.value<Decimal>());
    // Dates use a fixed pattern that does not follow the locale, for example 2010-11-05.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    Q_UNUSED(format);
    return value.toString();
}

QColor ReportGridModel::background(ReportRowKind kind)
{
    // Subtotals take the tooltip base colour, totals a fixed light green, and grand totals the
    // selection highlight. Detail rows fall through to an invalid colour.
    switch (kind) {
    case ReportRowKind::Subtotal:
        return QApplication::palette().color(QPalette::ToolTipBase);
    case ReportRowKind::Total:
        return QColor(192, 220, 192);
    case ReportRowKind::GrandTotal:
        return QApplication::palette().color(QPalette::Highlight);
    case ReportRowKind::Detail:
        break;
    }
    return QColor();
}
