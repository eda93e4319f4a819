#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// One list statement described so that it can be read in chunks by its
// ordering key instead of by OFFSET: reaching row 900,000 costs the same as
// reaching row 0 once the key before it is known.
//
// The select list, the FROM/JOIN part and the filter conditions are SQL text
// written by the program, never by a user; every value goes in as a bound
// `?`. The key is a list of plain column references ("t1.FInterID",
// "t1.FEntryID"), ascending, unique per row; every statement orders by it.
// Row-value comparisons such as (k1, k2) > (?, ?) run on SQLite 3.15 and
// later and on PostgreSQL.
//
// Chunk statements return the selected columns followed by the key columns,
// so a reader learns the key of every row it receives.
//
// Each key bound is written twice: as the row value, and as a plain bound
// on the leading column (and on the columns the joins make equal to it).
// The plain bounds let both planners start every index scan at the chunk
// and estimate a closed range well; PostgreSQL derives neither from a row
// value nor across a join.
class KeysetQuery
{
public:
    struct Statement
    {
        QString text;
        QVariantList values;
    };

    KeysetQuery() = default;
    KeysetQuery(const QString &selectList, const QString &from, const QStringList &keyColumns,
                const QStringList &columnNames);

    // "t.FBillNo, t.FDate, t1.FQty": one expression per exposed column name.
    void setSelectList(const QString &selectList) { m_selectList = selectList; }
    // "CK_StockBill t JOIN CK_StockBillEntry t1 ON t1.FInterID = t.FInterID".
    void setFrom(const QString &from) { m_from = from; }
    void setKeyColumns(const QStringList &keyColumns) { m_keyColumns = keyColumns; }
    // Columns the joins make equal to the leading key column ("t.FInterID"
    // beside the key t1.FInterID); they receive the same bounds.
    void setJoinedKeyColumns(const QStringList &columns) { m_joinedKeyColumns = columns; }
    void setColumnNames(const QStringList &columnNames) { m_columnNames = columnNames; }
    // Adds a condition joined by AND; its `?` take the values in order.
    // Numbers are bound as numbers and dates as QDate.
    void addCondition(const QString &condition, const QVariantList &values = {});

    QString selectList() const { return m_selectList; }
    QString from() const { return m_from; }
    QStringList keyColumns() const { return m_keyColumns; }
    QStringList joinedKeyColumns() const { return m_joinedKeyColumns; }
    QStringList columnNames() const { return m_columnNames; }
    QStringList conditions() const { return m_conditions; }
    QVariantList conditionValues() const { return m_conditionValues; }

    // The statements below throw DatabaseError when the description is
    // incomplete, a key column is not a plain column reference, or the
    // conditions' placeholders do not match their values.

    // SELECT COUNT(*) over the filtered rows.
    Statement countStatement() const;
    // The first `limit` rows in key order; with `throughKey`, none after the
    // row of that key.
    Statement firstChunkStatement(int limit, const QVariantList &throughKey = {}) const;
    // The `limit` rows that follow the row whose key is `afterKey`; with
    // `throughKey`, none after the row of that key. A chunk whose last key is
    // known is read as such a closed range, which both planners serve from
    // the index whatever the filter.
    Statement nextChunkStatement(const QVariantList &afterKey, int limit, const QVariantList &throughKey = {}) const;
    // The last `limit` rows, newest first: the reader reverses them.
    Statement lastChunkStatement(int limit) const;
    // The `limit` rows before the row whose key is `beforeKey`, nearest
    // first: the reader reverses them.
    Statement previousChunkStatement(const QVariantList &beforeKey, int limit) const;
    // Only the key columns, in key order, after `afterKey` when it is given,
    // at most `limit` rows when limit > 0.
    Statement keyScanStatement(const QVariantList &afterKey = {}, int limit = 0) const;

private:
    enum class Order { None, Ascending, Descending };
    enum class Bound { After, Through, Before };

    void checkComplete() const;
    Statement select(const QString &columns, const QStringList &keyConditions, const QVariantList &keyValues,
                     Order order, int limit) const;
    QString chunkColumns() const;
    QString orderBy(Order order) const;
    // The conditions that admit only rows after, up to or before `key` in key order.
    QStringList keyBound(const QVariantList &key, Bound bound, QVariantList &values) const;

    QString m_selectList;
    QString m_from;
    QStringList m_keyColumns;
    QStringList m_joinedKeyColumns;
    QStringList m_columnNames;
    QStringList m_conditions;
    QVariantList m_conditionValues;
};
