/*
 * Writes an item model's chosen columns, or a prepared report, to an .xlsx file through
 * libxlsxwriter. Workbook streams rows in constant-memory mode: each sheet gets a bold header row,
 * and rows go out block by block after an optional loader has made them readable. When a sheet is
 * full, the next row starts a new one. ReportWorkbook keeps one sheet in memory so that merged
 * title, header and footer cells can be placed, and reuses one format per fill, weight and kind.
 * On any failure the public functions remove the file and hand back a single sentence for the
 * clerk.
 */
#include "queries/xlsxexport.h"

#include "data/decimal.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(exportLog, "stock.xlsxexport")

// Double width for Chinese characters, as a spreadsheet measures them.
double widthOf(const QString &text)
{
    // A character below U+2E80 counts 1.1 and any other 2.1, so a two-character CJK title measures
    // 4.2 and a three-letter Latin one 3.3.
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() < 0x2e80 ? 1.1 : 2.1;
    return width;
}

// Streams rows onto sheets; m_sheetRow is the next row of the current sheet, and row 0 is always
// its header.
class Workbook
{
public:
    Workbook(const QString &path, const QAbstractItemModel &model, const QList<int> &columns)
        : m_model(model), m_columns(columns)
    {
        lxw_workbook_options options{};
        // Rows go to a temporary file as they are written instead of staying in memory.
        options.constant_memory = LXW_TRUE;
        // Zip64 lets the archive pass the plain zip size limits on long lists.
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        // Without a workbook no formats are made; isOpen() reports it and writeWorkbook stops
        // before any row is written.
        if (!m_book)
            return;
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "yyyy-mm-dd");
    }

    ~Workbook()
    {
        // close() clears m_book, so this only closes a workbook left open by an early return.
        if (m_book)
            workbook_close(m_book);
    }

    bool isOpen() const { return m_book != nullptr; }

    // Writes one model row on the next line, starting a new sheet when the current one is full.
    bool writeRow(int modelRow)
    {
        // Sheet rows run 0..1048575 and the header takes row 0, so a new sheet starts once
        // m_sheetRow reaches 1048576, after exactly SheetRows data rows.
        if (!m_sheet || m_sheetRow > XlsxExport::SheetRows) {
            if (!startSheet())
                return false;
        }
        for (int at = 0; at < m_columns.size(); ++at) {
            // The cell column is the position in m_columns and the model column is the entry
            // there, so the columns come out in the order given.
            if (!writeCell(m_sheetRow, lxw_col_t(at), m_model.index(modelRow, m_columns.at(at))))
                return false;
        }
        ++m_sheetRow;
        return true;
    }

    // Writes the file; false when it could not be.
    bool close(QString *detail)
    {
        // An empty model still gets one sheet carrying the header row.
        if (!m_sheet && !startSheet())
            return false;
        const lxw_error error = workbook_close(m_book);
        // Cleared so the destructor does not close the workbook a second time.
        m_book = nullptr;
        if (error != LXW_NO_ERROR && detail)
            *detail = QString::fromUtf8(lxw_strerror(error));
        return error == LXW_NO_ERROR;
    }

private:
    bool startSheet()
    {
        m_sheet = workbook_add_worksheet(m_book, nullptr);
        if (!m_sheet)
            return false;
        for (int at = 0; at < m_columns.size(); ++at) {
            const QString title = m_model.headerData(m_columns.at(at), Qt::Horizontal, Qt::DisplayRole).toString();
            // Width is the measured title plus 2, kept between 10 and 40; a three-letter title
            // (3.3 + 2 = 5.3) is raised to 10.
            worksheet_set_column(m_sheet, lxw_col_t(at), lxw_col_t(at), std::clamp(widthOf(title) + 2, 10.0, 40.0), nullptr);
            if (worksheet_write_string(m_sheet, 0, lxw_col_t(at), title.toUtf8().constData(), m_bold) != LXW_NO_ERROR)
                return false;
        }
        // Freezes the header row so it stays in view while scrolling.
        worksheet_freeze_panes(m_sheet, 1, 0);
        m_sheetRow = 1;
        return true;
    }

    bool writeCell(lxw_row_t row, lxw_col_t column, const QModelIndex &index)
    {
        // The raw edit value picks the cell type; the display text is read only for the fallback.
        const QVariant value = index.data(Qt::EditRole);
        lxw_error error = LXW_NO_ERROR;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            const Decimal exact = value.value<Decimal>();
            // A Decimal goes through its text to a double only when 15 significant digits hold it
            // exactly; otherwise the exact text is written.
            error = XlsxExport::fitsNumberCell(exact)
                        ? worksheet_write_number(m_sheet, row, column, exact.toString().toDouble(), nullptr)
                        : worksheet_write_string(m_sheet, row, column, exact.toString().toUtf8().constData(), nullptr);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong
                   || value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong
                   || value.typeId() == QMetaType::Double) {
            error = worksheet_write_number(m_sheet, row, column, value.toDouble(), nullptr);
        } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
            const QDate date = value.toDate();
            lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0.0};
            error = worksheet_write_datetime(m_sheet, row, column, &day, m_date);
        } else {
            const QString text = index.data(Qt::DisplayRole).toString();
            // Empty text leaves the cell unwritten, so it stays blank.
            if (!text.isEmpty())
                error = worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(), nullptr);
        }
        return error == LXW_NO_ERROR;
    }

    const QAbstractItemModel &m_model;
    const QList<int> m_columns;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    lxw_format *m_date = nullptr;
    lxw_row_t m_sheetRow = 0;
};

// Every write failure gives this same sentence; the library's detail only goes to the log.
QString cannotWrite(const QString &path)
{
    return QStringLiteral("无法写入文件“%1”，请检查文件夹是否存在、文件是否正被其他程序打开。").arg(path);
}

// The rows written, or the reason they could not be: an empty reason when
// the loader stopped.
std::optional<QString> writeWorkbook(const QString &path, const QAbstractItemModel &model, const QList<int> &columns,
                                     const XlsxExport::RowLoader &loadRows)
{
    // On an early return the destructor closes the partial file, and XlsxExport::write then
    // removes it.
    Workbook book(path, model, columns);
    if (!book.isOpen())
        return cannotWrite(path);
    const int rows = model.rowCount();
    // Rows go in blocks of BlockRows; 10000 rows become 0..4095, 4096..8191 and 8192..9999.
    for (int first = 0; first < rows; first += XlsxExport::BlockRows) {
        const int last = std::min(first + XlsxExport::BlockRows, rows) - 1;
        // An empty reason means the loader stopped, so the caller shows no error sentence.
        if (loadRows && !loadRows(first, last))
            return QString();
        for (int row = first; row <= last; ++row) {
            if (!book.writeRow(row))
                return cannotWrite(path);
        }
    }
    QString detail;
    if (!book.close(&detail)) {
        qCWarning(exportLog).noquote() << "writing" << path << "failed:" << detail;
        return cannotWrite(path);
    }
    // No reason means every row was written and the file closed without error.
    return std::nullopt;
}

// A report on one sheet, kept in memory until it is closed: its merged
// header cells span rows, which a sheet written row by row cannot take.
class ReportWorkbook
{
public:
    // Without constant memory, so the merges can be placed anywhere before closing; isOpen needs
    // both the workbook and its sheet.
    explicit ReportWorkbook(const QString &path)
    {
        m_book = workbook_new(QFile::encodeName(path).constData());
        if (m_book)
            m_sheet = workbook_add_worksheet(m_book, nullptr);
    }
    ~ReportWorkbook()
    {
        if (m_book)
            workbook_close(m_book);
    }

    bool isOpen() const { return m_sheet != nullptr; }

    bool write(const XlsxExport::Report &report)
    {
        // At least one column, so the title and footer merges never end left of column 0; with no
        // widths each line is a single cell.
        const int columns = std::max(1, int(report.widths.size()));
        for (int column = 0; column < report.widths.size(); ++column)
            worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), report.widths.at(column), nullptr);
        lxw_row_t at = 0;
        for (const QString &line : report.titleLines) {
            if (!mergedText(at, 0, at, columns - 1, line, format(QColor(), true, Kind::Title)))
                return false;
            ++at;
        }
        const lxw_row_t headerTop = at;
        lxw_format *headerFormat = format(QColor(), true, Kind::Header);
        for (const XlsxExport::Report::HeaderCell &cell : report.header) {
            // Header cell rows are counted from the first row under the title lines, and a span of
            // 1 covers just that cell.
            const lxw_row_t top = headerTop + lxw_row_t(cell.row);
            const lxw_col_t left = lxw_col_t(cell.column);
            if (!mergedText(top, left, top + lxw_row_t(cell.rowSpan - 1), left + lxw_col_t(cell.columnSpan - 1), cell.text,
                            headerFormat))
                return false;
        }
        // Data starts headerRows (at least 1) below the titles whatever the header cells cover,
        // and everything above it is frozen.
        at = headerTop + lxw_row_t(std::max(1, report.headerRows));
        worksheet_freeze_panes(m_sheet, at, 0);
        for (int index = 0; index < report.rowCount; ++index, ++at) {
            // Rows are built on demand by the report's callback, and a row may hold more or fewer
            // cells than there are widths.
            const XlsxExport::Report::Row row = report.row(index);
            for (int column = 0; column < row.cells.size(); ++column) {
                if (!writeCell(at, lxw_col_t(column), row.cells.at(column), row.fill, row.bold))
                    return false;
            }
        }
        // Footer lines follow the last data row, each merged across all columns.
        for (const QString &line : report.footer) {
            if (!mergedText(at, 0, at, columns - 1, line, format(QColor(), false, Kind::Text)))
                return false;
            ++at;
        }
        return true;
    }

    bool close(QString *detail)
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR && detail)
            *detail = QString::fromUtf8(lxw_strerror(error));
        return error == LXW_NO_ERROR;
    }

private:
    enum class Kind { Title, Header, Text, Number, Date };

    lxw_format *format(const QColor &fill, bool bold, Kind kind)
    {
        // One format per fill, weight and kind; an invalid fill gives an empty part of the key, so
        // unfilled cells share their formats.
        const QString key = QStringLiteral("%1/%2/%3").arg(fill.isValid() ? fill.name() : QString()).arg(bold).arg(int(kind));
        if (lxw_format *known = m_formats.value(key))
            return known;
        lxw_format *made = workbook_add_format(m_book);
        if (fill.isValid()) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            // Masking off the alpha leaves the 0xRRGGBB value libxlsxwriter takes.
            format_set_bg_color(made, lxw_color_t(fill.rgb() & 0xFFFFFF));
        }
        if (bold)
            format_set_bold(made);
        switch (kind) {
        case Kind::Title:
            format_set_align(made, LXW_ALIGN_CENTER);
            break;
        case Kind::Header:
            format_set_align(made, LXW_ALIGN_CENTER);
            // The second call sets the vertical alignment and keeps the horizontal centring from
            // the first.
            format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
            format_set_border(made, LXW_BORDER_THIN);
            break;
        case Kind::Number:
            format_set_num_format(made, "#,##0.00");
            break;
        case Kind::Date:
            format_set_num_format(made, "yyyy-mm-dd");
            break;
        case Kind::Text:
            break;
        }
        m_formats.insert(key, made);
        return made;
    }

    bool mergedText(lxw_row_t top, lxw_col_t left, lxw_row_t bottom, lxw_col_t right, const QString &text, lxw_format *style)
    {
        const QByteArray utf8 = text.toUtf8();
        // A one-cell range is written as a plain cell rather than a merge.
        if (top == bottom && left == right)
            return worksheet_write_string(m_sheet, top, left, utf8.constData(), style) == LXW_NO_ERROR;
        return worksheet_merge_range(m_sheet, top, left, bottom, right, utf8.constData(), style) == LXW_NO_ERROR;
    }

    bool writeCell(lxw_row_t row, lxw_col_t column, const QVariant &value, const QColor &fill, bool bold)
    {
        lxw_error error = LXW_NO_ERROR;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            // Rounding to two places before the check and the write makes the cell match what the
            // grid shows.
            const Decimal shown = value.value<Decimal>().rounded(2);
            error = XlsxExport::fitsNumberCell(shown)
                        ? worksheet_write_number(m_sheet, row, column, shown.toString().toDouble(), format(fill, bold, Kind::Number))
                        : worksheet_write_string(m_sheet, row, column, shown.toString().toUtf8().constData(),
                                                 format(fill, bold, Kind::Text));
        } else if (value.typeId() == QMetaType::QDate && value.toDate().isValid()) {
            const QDate date = value.toDate();
            lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0.0};
            error = worksheet_write_datetime(m_sheet, row, column, &day, format(fill, bold, Kind::Date));
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            // Integers become numbers without the two-place format.
            error = worksheet_write_number(m_sheet, row, column, value.toDouble(), format(fill, bold, Kind::Text));
        } else {
            const QString text = value.toString();
            // An empty value with a fill still writes a blank styled cell so the colour shows;
            // with no fill nothing is written.
            error = text.isEmpty() ? (fill.isValid() ? worksheet_write_blank(m_sheet, row, column, format(fill, bold, Kind::Text))
                                                     : LXW_NO_ERROR)
                                   : worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(),
                                                            format(fill, bold, Kind::Text));
        }
        return error == LXW_NO_ERROR;
    }

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
};

// Same steps as writeWorkbook: opened, written and closed, with every failure turned into the
// clerk's sentence.
std::optional<QString> writeReportWorkbook(const QString &path, const XlsxExport::Report &report)
{
    ReportWorkbook book(path);
    if (!book.isOpen())
        return cannotWrite(path);
    if (!book.write(report))
        return cannotWrite(path);
    QString detail;
    if (!book.close(&detail)) {
        qCWarning(exportLog).noquote() << "writing" << path << "failed:" << detail;
        return cannotWrite(path);
    }
    return std::nullopt;
}

} // namespace

bool XlsxExport::write(const QString &path, const QAbstractItemModel &model, const QList<int> &columns,
                       QString *failure, const RowLoader &loadRows)
{
    // A workbook that could not be finished is deleted, also when the loader stopped.
    const std::optional<QString> reason = writeWorkbook(path, model, columns, loadRows);
    if (!reason)
        return true;
    // The workbook is closed by now; what it left is no spreadsheet.
    QFile::remove(path);
    if (failure)
        *failure = *reason;
    return false;
}

bool XlsxExport::writeReport(const QString &path, const Report &report, QString *failure)
{
    const std::optional<QString> reason = writeReportWorkbook(path, report);
    if (!reason)
        return true;
    // As in write(): a report file that failed is not left behind.
    QFile::remove(path);
    if (failure)
        *failure = *reason;
    return false;
}

bool XlsxExport::fitsNumberCell(const Decimal &value)
{
    // Exact when rounding to 15 significant digits changes nothing: 123.45 fits, while
    // 1234567890123.456 rounds to ...123.46 and is written as text.
    return value.roundedSignificant(15) == value;
}
