/*
 * Turns a grid's columns and rows into a one-page-style report template plus the data sets it
 * reads. readModel, or the setters, fill captions, widths, alignments and display texts. layout()
 * derives the A4 page and its bands from those columns, and prepare() pairs that layout with data
 * sets whose fields c0, c1, … match the cell expressions layout writes. Row cells read from "从表"
 * and the optional totals row from "主表".
 */
#include "print/gridprint.h"

#include "data/decimal.h"

#include <QAbstractItemModel>

namespace {

// Page sizes and offsets are in millimetres, as the A4 dimensions show.
constexpr double A4Short = 210;
constexpr double A4Long = 297;
constexpr double Margin = 10;
constexpr double RowHeight = 6;
constexpr double FontSize = 9;
// Above this many width units (a grid's pixels) the page turns to landscape.
constexpr double PortraitLimit = 760;
// Rows are read, and passed to the loader, in blocks of this size.
constexpr int BlockRows = 4096;

QString columnField(int column)
{
    return QStringLiteral("c%1").arg(column);
}

ReportObject cell(double x, double width, const QString &text, Qt::Alignment alignment)
{
    // Every cell spans one row height, is vertically centred and framed on all sides.
    ReportObject object = ReportObject::textAt(QRectF(x, 0, width, RowHeight), text, alignment | Qt::AlignVCenter);
    object.fontSize = FontSize;
    object.frame = ReportObject::AllSides;
    object.lineWidth = 0.15;
    return object;
}

// Brackets in a caption are printed, not read as expressions.
QString literal(const QString &text)
{
    // ASCII square brackets become their fullwidth look-alikes, U+FF3B and U+FF3D, so the template
    // engine sees no expression.
    QString escaped = text;
    escaped.replace(QLatin1Char('['), QChar(0xFF3B));
    escaped.replace(QLatin1Char(']'), QChar(0xFF3D));
    return escaped;
}

bool isNumber(const QVariant &value)
{
    // Only Int, LongLong, Double and Decimal count as numbers; strings, dates and all other types
    // do not.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return value.metaType() == QMetaType::fromType<Decimal>();
    }
}

} // namespace

GridPrint::GridPrint(const QString &title)
    : m_title(title)
{
}

bool GridPrint::readModel(const QAbstractItemModel &model, const QList<int> &columns, const QList<double> &widths,
                          const RowLoader &loadRows)
{
    // Reading replaces any columns and rows set before.
    m_columns.clear();
    m_rows.clear();
    for (int i = 0; i < columns.size(); ++i) {
        Column column;
        column.caption = model.headerData(columns.at(i), Qt::Horizontal, Qt::DisplayRole).toString();
        // A column without a matching width gets 80 units.
        column.width = i < widths.size() ? widths.at(i) : 80;
        m_columns.append(column);
    }
    const int rows = model.rowCount();
    QList<bool> numeric(columns.size(), false);
    // The loader gets inclusive ranges before each block. For example, 10000 rows give 0..4095,
    // 4096..8191 and 8192..9999. An empty model never calls it.
    for (int first = 0; first < rows; first += BlockRows) {
        const int last = std::min(rows, first + BlockRows) - 1;
        // A false return stops at once. Rows from earlier blocks stay in m_rows, and alignments
        // are left unset.
        if (loadRows && !loadRows(first, last))
            return false;
        for (int row = first; row <= last; ++row) {
            QStringList texts;
            texts.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i) {
                const QModelIndex index = model.index(row, columns.at(i));
                texts.append(model.data(index, Qt::DisplayRole).toString());
                // One numeric EditRole value anywhere in a column is enough to right-align the
                // whole column.
                if (!numeric.at(i) && isNumber(model.data(index, Qt::EditRole)))
                    numeric[i] = true;
            }
            m_rows.append(texts);
        }
    }
    for (int i = 0; i < columns.size(); ++i)
        m_columns[i].alignment = numeric.at(i) ? Qt::AlignRight : Qt::AlignLeft;
    return true;
}

ReportTemplate GridPrint::layout() const
{
    // Each column counts as at least one unit, so zero or negative widths still get a sliver and
    // cannot shrink the total.
    double units = 0;
    for (const Column &column : m_columns)
        units += std::max(column.width, 1.0);
    ReportTemplate report;
    report.name = m_title;
    ReportTemplate::Page page;
    page.setup.size = QSizeF(A4Short, A4Long);
    // For example, widths 300 and 500 make 800 units, which exceeds 760, so the page turns to
    // landscape.
    page.setup.orientation = units > PortraitLimit ? QPageLayout::Landscape : QPageLayout::Portrait;
    page.setup.margins = QMarginsF(Margin, Margin, Margin, Margin);
    const double width = page.setup.printableArea().width();
    // Each column gets its share of the printable width: in the example, 300/800 and 500/800. With
    // no columns the scale falls back to 1 to avoid dividing by zero.
    const double scale = units > 0 ? width / units : 1;

    ReportBand header;
    header.type = ReportBand::Type::PageHeader;
    header.height = 18;
    ReportObject title = ReportObject::textAt(QRectF(0, 0, width, 10), literal(m_title), Qt::AlignCenter);
    title.fontSize = 15;
    title.bold = true;
    ReportObject range = ReportObject::textAt(QRectF(0, 11, width, 6), literal(m_rangeText));
    range.fontSize = FontSize;
    header.objects = {title, range};

    ReportBand captions;
    captions.type = ReportBand::Type::ColumnHeader;
    captions.height = RowHeight;
    ReportBand rows;
    rows.type = ReportBand::Type::MasterData;
    rows.dataSet = QStringLiteral("从表");
    rows.height = RowHeight;
    ReportBand totals;
    totals.type = ReportBand::Type::ReportSummary;
    totals.height = RowHeight;
    double x = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const Column &column = m_columns.at(i);
        const double w = std::max(column.width, 1.0) * scale;
        ReportObject caption = cell(x, w, literal(column.caption), Qt::AlignHCenter);
        caption.bold = true;
        captions.objects.append(caption);
        // Row cells and totals cells use the same field names as the data sets prepare() builds.
        rows.objects.append(cell(x, w, QStringLiteral("[从表.%1]").arg(columnField(i)), column.alignment));
        totals.objects.append(cell(x, w, QStringLiteral("[主表.%1]").arg(columnField(i)), column.alignment));
        x += w;
    }

    ReportBand footer;
    footer.type = ReportBand::Type::PageFooter;
    footer.height = 7;
    ReportObject pages = ReportObject::textAt(QRectF(0, 1, width, 6), QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"),
                                              Qt::AlignCenter);
    pages.fontSize = FontSize;
    ReportObject printed = ReportObject::textAt(QRectF(width - 60, 1, 60, 6), QStringLiteral("打印日期：[Date]"),
                                                Qt::AlignRight | Qt::AlignVCenter);
    printed.fontSize = FontSize;
    footer.objects = {pages, printed};

    page.bands = {header, captions, rows};
    // The totals band exists only when totals were set; otherwise the "主表" data set stays empty as
    // well.
    if (!m_totals.isEmpty())
        page.bands.append(totals);
    page.bands.append(footer);
    report.pages.append(page);
    return report;
}

// All values go into the data sets as strings, so figures print exactly as the grid displayed
// them.
std::shared_ptr<ReportRenderer> GridPrint::prepare(const QDateTime &printed) const
{
    QStringList fields;
    for (int i = 0; i < m_columns.size(); ++i)
        fields.append(columnField(i));
    PrintDataSet lines(QStringLiteral("从表"), fields);
    for (const QStringList &row : m_rows)
        lines.addRow(QVariantList(row.begin(), row.end()));
    PrintDataSet totals(QStringLiteral("主表"), fields);
    if (!m_totals.isEmpty())
        totals.addRow(QVariantList(m_totals.begin(), m_totals.end()));
    // The data set list puts the totals ("主表") before the lines ("从表").
    return std::make_shared<ReportRenderer>(layout(), QList<PrintDataSet>{totals, lines}, printed);
}
