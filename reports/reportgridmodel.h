#pragma once

#include "reports/reportgrid.h"

#include <QAbstractTableModel>
#include <QColor>

// A report grid as a table model: a view over the built rows, so a year of
// lines opens at once and only what is on screen is ever formatted.
// Numbers show with two places and digit grouping; each row kind has its
// background; a cell's exact value is its Qt::EditRole.
class ReportGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        RowKindRole = Qt::UserRole + 1, // ReportRowKind as int
        KeysRole,                       // the row's out-of-sight values (QVariantList)
    };

    explicit ReportGridModel(QObject *parent = nullptr);

    // Shows another built grid in place of the current one.
    void setGrid(ReportGrid grid);
    const ReportGrid &grid() const { return m_grid; }
    const ReportRow &row(int row) const { return m_grid.rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text a cell shows, as the grid and an export of the grid show it.
    static QString displayText(const QVariant &value, ReportColumn::Format format);
    // The background of a row kind; invalid for a detail row.
    static QColor background(ReportRowKind kind);

signals:
    // The grid was replaced (its columns may have changed).
    void gridChanged();

private:
    ReportGrid m_grid;
};
