#include "queries/xlsxexport.h"

#include "data/decimal.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QFile>
#include <QLoggingCategory>

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

namespace {

Q_LOGGING_CATEGORY(exportLog, "stock.xlsxexport")

// Double width for Chinese characters, as a spreadsheet measures them.
double widthOf(const QString &text)
{
    double width = 0;
    for (const QChar c : text)
        width += c.unicode() < 0x2e80 ? 1.1 : 2.1;
    return width;
}

class Workbook
{
public:
    Workbook(const QString &path, const QAbstractItemModel &model, const QList<int> &columns)
        : m_model(model), m_columns(columns)
    {
        lxw_workbook_options options{};
        // Rows go to a temporary file as they are written instead of staying in memory.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            return;
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "yyyy-mm-dd");
    }

    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }

    bool isOpen() const { return m_book != nullptr; }

    // Writes one model row on the next line, starting a new sheet when the current one is full.
    bool writeRow(int modelRow)
    {
        if (!m_sheet || m_sheetRow > XlsxExport::SheetRows) {
            if (!startSheet())
                return false;
        }
        for (int at = 0; at < m_columns.size(); ++at) {
            if (!writeCell(m_sheetRow, lxw_col_t(at), m_model.index(modelRow, m_columns.at(at))))
                return false;
        }
        ++m_sheetRow;
        return true;
    }

    // Writes the file; false when it could not be.
    bool close(QString *detail)
    {
        if (!m_sheet && !startSheet())
            return false;
        const lxw_error error = workbook_close(m_book);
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
            worksheet_set_column(m_sheet, lxw_col_t(at), lxw_col_t(at), std::clamp(widthOf(title) + 2, 10.0, 40.0), nullptr);
            if (worksheet_write_string(m_sheet, 0, lxw_col_t(at), title.toUtf8().constData(), m_bold) != LXW_NO_ERROR)
                return false;
        }
        worksheet_freeze_panes(m_sheet, 1, 0);
        m_sheetRow = 1;
        return true;
    }

    bool writeCell(lxw_row_t row, lxw_col_t column, const QModelIndex &index)
    {
        const QVariant value = index.data(Qt::EditRole);
        lxw_error error = LXW_NO_ERROR;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            error = worksheet_write_number(m_sheet, row, column, value.value<Decimal>().toString().toDouble(), nullptr);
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

QString cannotWrite(const QString &path)
{
    return QStringLiteral("无法写入文件“%1”，请检查文件夹是否存在、文件是否正被其他程序打开。").arg(path);
}

// The rows written, or the reason they could not be: an empty reason when
// the loader stopped.
std::optional<QString> writeWorkbook(const QString &path, const QAbstractItemModel &model, const QList<int> &columns,
                                     const XlsxExport::RowLoader &loadRows)
{
    Workbook book(path, model, columns);
    if (!book.isOpen())
        return cannotWrite(path);
    const int rows = model.rowCount();
    for (int first = 0; first < rows; first += XlsxExport::BlockRows) {
        const int last = std::min(first + XlsxExport::BlockRows, rows) - 1;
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
    return std::nullopt;
}

} // namespace

bool XlsxExport::write(const QString &path, const QAbstractItemModel &model, const QList<int> &columns,
                       QString *failure, const RowLoader &loadRows)
{
    const std::optional<QString> reason = writeWorkbook(path, model, columns, loadRows);
    if (!reason)
        return true;
    // The workbook is closed by now; what it left is no spreadsheet.
    QFile::remove(path);
    if (failure)
        *failure = *reason;
    return false;
}
