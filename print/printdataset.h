#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A named table of rows that a template addresses by name: "主表" (the
// document, one row) and "从表" (its lines). Values are Decimal (numbers,
// exact), QDate or QString; a null QVariant prints empty. Field names are
// found without regard to letter case.
class PrintDataSet
{
public:
    PrintDataSet() = default;
    PrintDataSet(const QString &name, const QStringList &fields);

    QString name() const { return m_name; }
    QStringList fields() const { return m_fields; }
    int rowCount() const { return int(m_rows.size()); }

    // -1 when the data set has no such field.
    int fieldIndex(const QString &field) const;
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    // Null for a field the data set lacks or a row out of range.
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int fieldIndex) const;

    // The values in the order of fields(); missing ones are null.
    void addRow(const QVariantList &values);

private:
    QString m_name;
    QStringList m_fields;
    QList<QVariantList> m_rows;
};
