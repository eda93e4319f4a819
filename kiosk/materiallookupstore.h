#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What the look-up searches in.
enum class LookupMode { Code, Name, Model };

struct MaterialRow
{
    int position = 0; // in the whole result, from 1
    QString code;
    QString name;
    QString model;
    QString price; // the stored price exactly, empty when none is set
};

struct MaterialPage
{
    int total = 0;
    QList<MaterialRow> rows;
};

// Detail materials whose code, name or model (规格型号) contains a text,
// ordered by code, a page at a time. The text matches itself: "%", "_",
// "\" and quotes are ordinary characters.
class MaterialLookupStore
{
public:
    static constexpr int PageSize = 10;

    explicit MaterialLookupStore(QSqlDatabase db);

    int count(LookupMode mode, const QString &text) const;
    // One page (1-based) without the count.
    QList<MaterialRow> rows(LookupMode mode, const QString &text, int page) const;
    // The count and one page: the cost does not grow with the page number
    // beyond the skipped index entries.
    MaterialPage page(LookupMode mode, const QString &text, int page) const;

    // The price as stored, trailing zeros dropped: "12.3456", "0.125", "3".
    static QString formatPrice(const QVariant &price);

private:
    QString condition(LookupMode mode) const;
    QVariantList values(const QString &text) const;

    QSqlDatabase m_db;
};
