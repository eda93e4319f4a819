#pragma once

#include "data/decimal.h"

#include <QDate>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace Sql {

// One row of a result that was read to its end. Columns are found by name
// without regard to letter case (or by position), and the getters give the
// same C++ types on both engines: SQLite hands dates back as text and
// booleans as 0/1, PostgreSQL as QDate and bool. Decimals come from
// PostgreSQL as exact text (QSql::HighPrecision) and from SQLite as the
// 64-bit double it stores, read through its shortest text, which is exact
// for the 15 significant digits SQLite holds.
class Row
{
public:
    Row() = default;
    Row(QSharedPointer<const QStringList> columns, QVector<QVariant> values);

    int columnCount() const { return int(m_values.size()); }
    QStringList columns() const { return m_columns ? *m_columns : QStringList(); }
    int indexOf(const QString &column) const;

    QVariant value(int index) const;
    QVariant value(const QString &column) const;
    bool isNull(const QString &column) const;

    // NULL reads as 0, false, an empty text or an invalid date.
    qint64 integer(const QString &column) const;
    bool boolean(const QString &column) const;
    QString text(const QString &column) const;
    QDate date(const QString &column) const;
    // NULL reads as no value.
    std::optional<Decimal> decimal(const QString &column) const;
    // NULL reads as zero.
    Decimal decimalOrZero(const QString &column) const;

    // The same by the column's position, for reading many rows of a known statement.
    qint64 integerAt(int index) const;
    QString textAt(int index) const;
    QDate dateAt(int index) const;
    Decimal decimalOrZeroAt(int index) const;

private:
    // The position of `column`; throws when the result has none.
    int checkedIndex(const QString &column) const;

    QSharedPointer<const QStringList> m_columns;
    QVector<QVariant> m_values;
};

using Rows = QList<Row>;

} // namespace Sql
