/*
 * Wraps a LazyTableModel as an identity proxy that replaces its display, tooltip and accessible
 * text with the text set for each column's Format. It also sets alignment by format and gives
 * horizontal headers the titles set by setColumns. Row helpers read named list columns straight
 * from the list. Every other data role returns nothing, so the source's own roles are not passed
 * on.
 */
#include "queries/journalgridmodel.h"

#include "data/decimal.h"
#include "data/lazytablemodel.h"
#include "data/numbertext.h"

#include <QDate>

JournalGridModel::JournalGridModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

void JournalGridModel::setList(LazyTableModel *list)
{
    m_list = list;
    setSourceModel(list);
}

void JournalGridModel::setColumns(const QStringList &titles, const QList<Format> &formats)
{
    m_titles = titles;
    m_formats = formats;
    // Emitting with a last section of -1 would describe no valid range, so the signal is skipped
    // when there are no columns.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int JournalGridModel::documentId(int row) const
{
    // Returns 0 without a list. Values of rows not yet loaded come from LazyTableModel::value.
    return m_list ? m_list->value(row, QStringLiteral("finterid")).toInt() : 0;
}

int JournalGridModel::kindCode(int row) const
{
    return m_list ? m_list->value(row, QStringLiteral("FTranType")).toInt() : 0;
}

QString JournalGridModel::approver(int row) const
{
    return m_list ? m_list->value(row, QStringLiteral("shr")).toString().trimmed() : QString();
}

bool JournalGridModel::endsDocument(int row) const
{
    // A row not yet loaded reports false, so its document rule appears only once the row is here.
    if (!m_list || !m_list->isRowLoaded(row))
        return false;
    const QVariant count = m_list->value(row, QStringLiteral("FEntryCount"));
    const QVariant entry = m_list->value(row, QStringLiteral("fentryid"));
    // A null FEntryCount never ends a document. With FEntryCount 3, only the row with fentryid 3
    // does.
    return !count.isNull() && count.toInt() == entry.toInt();
}

QString JournalGridModel::shown(const QVariant &value, Format format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format) {
    case Format::Date: {
        // Accepts a QDate, or text whose first ten characters are an ISO date, so
        // "yyyy-MM-ddThh:mm:ss" text still reads. If it is not a date, the raw text is shown.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                                : QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : value.toString();
    }
    case Format::Number:
        // The optional from Decimal::fromSql is handed on as it is. Integer instead falls back to
        // the raw text when the value does not read as a number.
        return NumberText::grid(Decimal::fromSql(value));
    case Format::Integer: {
        const std::optional<Decimal> number = Decimal::fromSql(value);
        return number ? NumberText::plain(*number) : value.toString();
    }
    case Format::Plain:
        break;
    }
    return value.toString();
}

QVariant JournalGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_list)
        return QVariant();
    // Columns beyond the formats list are Plain.
    const Format format = m_formats.value(index.column(), Format::Plain);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        const QString text = shown(QIdentityProxyModel::data(index, Qt::DisplayRole), format);
        // An empty tooltip returns an invalid value so no tooltip appears.
        return role == Qt::ToolTipRole && text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        if (format == Format::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (format == Format::Integer)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant JournalGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_titles.value(section);
    }
    // Vertical headers and every other role come from the source.
    return QIdentityProxyModel::headerData(section, orientation, role);
}
