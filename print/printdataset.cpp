/*
 * Holds a named table of variant rows that print templates read by field name.
 */
#include "print/printdataset.h"

PrintDataSet::PrintDataSet(const QString &name, const QStringList &fields)
    : m_name(name)
    , m_fields(fields)
{
}

int PrintDataSet::fieldIndex(const QString &field) const
{
    // The search is linear and ignores case; with duplicate names the first one wins.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PrintDataSet::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant PrintDataSet::value(int row, int index) const
{
    // A field that was not found gives index -1 and comes back null here.
    if (row < 0 || row >= m_rows.size() || index < 0)
        return QVariant();
    const QVariantList &values = m_rows.at(row);
    // A row shorter than the field list reads its missing trailing values as null.
    return index < values.size() ? values.at(index) : QVariant();
}

void PrintDataSet::addRow(const QVariantList &values)
{
    m_rows.append(values);
}
