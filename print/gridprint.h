#pragma once

#include "print/reportrenderer.h"
#include "print/reporttemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>

class QAbstractItemModel;

// Prints a grid as it is shown: a title and a range text at the head of
// every page, the column captions, the rows, an optional totals row at the
// end, and "第 n 页 / 共 m 页" with the print date at the foot. Widths are
// relative (a grid's pixels will do): the columns are scaled to the page,
// which turns to landscape when the grid is wide. The texts are printed as
// given, so the figures read as the grid shows them.
class GridPrint
{
public:
    struct Column
    {
        QString caption;
        double width = 80;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // Makes rows first..last of a model readable (a lazy list reads them); false stops.
    using RowLoader = std::function<bool(int first, int last)>;

    explicit GridPrint(const QString &title = QString());

    void setTitle(const QString &title) { m_title = title; }
    void setRangeText(const QString &text) { m_rangeText = text; }
    void setColumns(const QList<Column> &columns) { m_columns = columns; }
    void addRow(const QStringList &texts) { m_rows.append(texts); }
    void setTotals(const QStringList &texts) { m_totals = texts; }

    // The columns and rows of a model's grid: captions from its horizontal
    // header, texts as displayed, numbers right-aligned. `widths` go with
    // `columns`. False when the loader stopped.
    bool readModel(const QAbstractItemModel &model, const QList<int> &columns, const QList<double> &widths,
                   const RowLoader &loadRows = {});

    int rowCount() const { return int(m_rows.size()); }
    // The page, bands and objects of this grid: A4, portrait or landscape.
    ReportTemplate layout() const;
    std::shared_ptr<ReportRenderer> prepare(const QDateTime &printed = QDateTime::currentDateTime()) const;

private:
    QString m_title;
    QString m_rangeText;
    QList<Column> m_columns;
    QList<QStringList> m_rows;
    QStringList m_totals;
};
