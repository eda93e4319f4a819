#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAbstractItemModel;

// Writes a grid as a real spreadsheet file (.xlsx): a header row of the
// model's horizontal titles, then one row per model row with the chosen
// columns in the order given. A cell whose Qt::EditRole value is a number
// (Decimal, integer or floating point) becomes a number cell holding that
// exact value, a date a date cell; everything else is written as the text
// the grid shows. Rows are written as they are read, so memory stays flat
// whatever the length; a list longer than a sheet holds continues on the
// next sheet under the same header.
class XlsxExport
{
public:
    // Makes rows first..last of the model readable before they are written
    // (a lazy list reads them); false stops the export.
    using RowLoader = std::function<bool(int first, int last)>;

    // Rows asked of a RowLoader at a time.
    static constexpr int BlockRows = 4096;
    // Data rows of one sheet: the format's limit less the header.
    static constexpr int SheetRows = 1048575;

    // False when the file could not be written or the loader stopped; then
    // `failure` holds the clerk's sentence (empty when the loader stopped)
    // and no file is left behind.
    static bool write(const QString &path, const QAbstractItemModel &model, const QList<int> &columns,
                      QString *failure = nullptr, const RowLoader &loadRows = {});
};
