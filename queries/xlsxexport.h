#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class Decimal;
class QAbstractItemModel;

// Writes a grid as a real spreadsheet file (.xlsx): a header row of the
// model's horizontal titles, then one row per model row with the chosen
// columns in the order given. A cell whose Qt::EditRole value is a number
// (Decimal, integer or floating point) becomes a number cell holding that
// exact value (a Decimal of more than 15 significant digits, which a number
// cell cannot hold, becomes its exact text), a date a date cell; everything else is written as the text
// the grid shows. Rows are written as they are read, so memory stays flat
// whatever the length; a list longer than a sheet holds continues on the
// next sheet under the same header.
class XlsxExport
{
public:
    // A report laid out on one sheet: title lines each merged across the
    // columns, a header of one or more rows with merged cells, the rows
    // with their fill, and footer lines. A Decimal cell is a number shown
    // with two places (its value rounded to two, as the grid shows it), a
    // QString is text whatever it holds (codes stay codes), a QDate a date.
    struct Report
    {
        struct HeaderCell
        {
            int row = 0;
            int column = 0;
            int rowSpan = 1;
            int columnSpan = 1;
            QString text;
        };
        struct Row
        {
            QVariantList cells; // one per column
            QColor fill;        // invalid: none
            bool bold = false;
        };

        QStringList titleLines;
        QList<HeaderCell> header;
        int headerRows = 1;
        QList<double> widths; // one per column, in characters
        int rowCount = 0;
        std::function<Row(int)> row;
        QStringList footer;
    };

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

    // Writes a report; false, with the clerk's sentence, when the file could
    // not be written (and then no file is left behind).
    static bool writeReport(const QString &path, const Report &report, QString *failure = nullptr);

    // A spreadsheet number holds 15 significant digits; a value that needs
    // more is written as text rather than silently rounded.
    static bool fitsNumberCell(const Decimal &value);
};
