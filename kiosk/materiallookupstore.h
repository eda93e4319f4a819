#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What the look-up searches in.
enum class LookupMode { Code, Name, Model };

// Where a row stands in the look-up's order: its code as codes are compared
// (SqlDialect::codeKey), then its id, which tells equal codes apart.
struct LookupKey
{
    QString code;
    int itemId = 0;
};

struct MaterialRow
{
    int position = 0; // in the whole result, from 1
    QString code;
    QString name;
    QString model;
    QString price; // the stored price exactly, empty when none is set
    LookupKey key;
};

struct MaterialPage
{
    int total = 0;
    QList<MaterialRow> rows;
};


// Detail materials whose code, name or model (规格型号) contains a text,
// ordered by code, a page at a time. The text matches itself: "%", "_",
// "\" and quotes are ordinary characters.
//
// Pages are read by key, never by OFFSET: the page after a shown page starts
// after its last row's key, the page before it ends before its first row's
// key, and the last page is read backwards from the end. Each costs the same
// wherever it lies; a material added meanwhile shows on its own page and
// nothing is skipped or shown twice.
class MaterialLookupStore
{
public:
    static constexpr int PageSize = 10;
    enum class Direction { After, Before };

    explicit MaterialLookupStore(QSqlDatabase db);

    int count(LookupMode mode, const QString &text) const;

    // The first `rows` rows, positions from 1.
    QList<MaterialRow> firstRows(LookupMode mode, const QString &text, int rows = PageSize) const;
    // The `rows` rows after (or before) `key`, in order; positions follow
    // from `firstPosition`, the position of the first row returned.
    QList<MaterialRow> rowsBeside(LookupMode mode, const QString &text, const LookupKey &key, Direction direction,
                                  int firstPosition, int rows = PageSize) const;
    // The last `rows` rows, in order, the last one at position `total`.
    QList<MaterialRow> lastRows(LookupMode mode, const QString &text, int total, int rows) const;

    // The count and the first page of a new search.
    MaterialPage search(LookupMode mode, const QString &text) const;

    // The price as stored, trailing zeros dropped: "12.3456", "0.125", "3".
    static QString formatPrice(const QVariant &price);

private:
    QString condition(LookupMode mode, const QString &text) const;
    QVariantList values(const QString &text) const;
    QList<MaterialRow> read(LookupMode mode, const QString &text, const QString &keyCondition,
                            const QVariantList &keyValues, bool backwards, int rows) const;

    QSqlDatabase m_db;
};
