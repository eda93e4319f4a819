#pragma once

#include "data/sqlexec.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The price rules of each document kind (CK_djsz) and the catalogue of price
// sources (CK_djsjly). Flags hold the index of the answer in a 是/否 pair,
// so "0" means yes; a missing row or an empty flag counts as no.
class DocumentSettingsStore
{
public:
    // Price source ids with a meaning of their own.
    static constexpr int NoSource = 0;
    static constexpr int CostingMethod = 99;

    struct KindSettings
    {
        int id = 0;     // CK_djsz.ID: the row the settings window edits
        int kind = 0;   // djtype
        QString name;   // djname
        int direction = 0; // ckfx
        QString djsl;   // price must be entered ("0" yes)
        QString djxg;   // price may be changed by hand ("0" yes)
        QString slly;   // price source id, as text
        QString cbdjsl; // the sales issue's cost price: must be entered
        QString cbdjxg; // … may be changed by hand
        QString cbslly; // … price source id
    };

    struct PriceSource
    {
        int id = 0;
        QString name; // fname: the caption in the settings window
    };

    explicit DocumentSettingsStore(QSqlDatabase db);

    // The three readers; each reads the database afresh.
    QString getdjsl(int kind) const;
    QString getdjxg(int kind) const;
    QString getcbdjxg(int kind) const;

    std::optional<KindSettings> forKind(int kind) const;
    // Every settings row, by ID.
    QList<KindSettings> all() const;
    QList<PriceSource> priceSources() const;

    // Writes the flags and sources of every row given (matched by `id`) in
    // one transaction: all of them or none. An empty flag or source keeps
    // the stored value; a row that does not exist, or a value that is not a
    // whole number, throws DatabaseError and nothing is written.
    void saveAll(const QList<KindSettings> &rows);

private:
    QString flag(const char *column, int kind) const;
    static Sql::Fields changedFields(const KindSettings &row);

    QSqlDatabase m_db;
};
