/*
 * Reads and writes the per-kind price rules in CK_djsz and lists the price sources in CK_djsjly.
 * Flags and source ids are stored as integers but handed to callers as text, and every reader runs
 * a fresh query. saveAll turns each row's non-blank texts into integer fields and updates them by
 * ID inside one transaction.
 */
#include "documents/documentsettingsstore.h"

#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"

namespace {

const QString Table = QStringLiteral("CK_djsz");

// Flags and source ids are integers in the table; the windows compare their text.
QString integerText(const Sql::Row &row, const QString &column)
{
    // NULL becomes an empty string; any other value becomes decimal text, so a stored 0 is handed
    // out as "0".
    return row.isNull(column) ? QString() : QString::number(row.integer(column));
}

DocumentSettingsStore::KindSettings settingsFrom(const Sql::Row &row)
{
    DocumentSettingsStore::KindSettings settings;
    // ID, djtype and ckfx are read as plain integers; only the flags and sources go through
    // integerText.
    settings.id = int(row.integer(QStringLiteral("ID")));
    settings.kind = int(row.integer(QStringLiteral("djtype")));
    settings.name = row.text(QStringLiteral("djname"));
    settings.direction = int(row.integer(QStringLiteral("ckfx")));
    settings.djsl = integerText(row, QStringLiteral("djsl"));
    settings.djxg = integerText(row, QStringLiteral("djxg"));
    settings.slly = integerText(row, QStringLiteral("slly"));
    settings.cbdjsl = integerText(row, QStringLiteral("cbdjsl"));
    settings.cbdjxg = integerText(row, QStringLiteral("cbdjxg"));
    settings.cbslly = integerText(row, QStringLiteral("cbslly"));
    return settings;
}

const QString SelectColumns = QStringLiteral("SELECT ID, djtype, djname, ckfx, djsl, djxg, slly, cbdjsl, cbdjxg, cbslly FROM CK_djsz");

} // namespace

DocumentSettingsStore::DocumentSettingsStore(QSqlDatabase db)
    : m_db(std::move(db))
{
}

QString DocumentSettingsStore::flag(const char *column, int kind) const
{
    // The column name is spliced into the SQL text, so it is checked as an identifier first.
    const QString name = Sql::checkedIdentifier(QString::fromLatin1(column));
    const std::optional<Sql::Row> row =
        Sql::firstRow(m_db, QStringLiteral("SELECT %1 FROM CK_djsz WHERE djtype = ?").arg(name), {kind});
    // When no row exists for the kind, the result is an empty string, the same as a NULL flag.
    return row ? integerText(*row, name) : QString();
}

QString DocumentSettingsStore::getdjsl(int kind) const
{
    return flag("djsl", kind);
}

QString DocumentSettingsStore::getdjxg(int kind) const
{
    return flag("djxg", kind);
}

QString DocumentSettingsStore::getcbdjxg(int kind) const
{
    return flag("cbdjxg", kind);
}

std::optional<DocumentSettingsStore::KindSettings> DocumentSettingsStore::forKind(int kind) const
{
    // Matches on djtype and takes the first row returned.
    const std::optional<Sql::Row> row = Sql::firstRow(m_db, SelectColumns + QStringLiteral(" WHERE djtype = ?"), {kind});
    if (!row)
        return std::nullopt;
    return settingsFrom(*row);
}

QList<DocumentSettingsStore::KindSettings> DocumentSettingsStore::all() const
{
    QList<KindSettings> settings;
    for (const Sql::Row &row : Sql::rows(m_db, SelectColumns + QStringLiteral(" ORDER BY ID")))
        settings << settingsFrom(row);
    return settings;
}

QList<DocumentSettingsStore::PriceSource> DocumentSettingsStore::priceSources() const
{
    QList<PriceSource> sources;
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT id, fname FROM CK_djsjly ORDER BY id")))
        sources << PriceSource{int(row.integer(QStringLiteral("id"))), row.text(QStringLiteral("fname"))};
    return sources;
}

void DocumentSettingsStore::saveAll(const QList<KindSettings> &rows)
{
    TransactionGuard guard(m_db);
    for (const KindSettings &row : rows) {
        const Sql::Fields fields = changedFields(row);
        // A row whose texts are all blank issues no update, so its ID is never checked against the
        // table.
        if (fields.isEmpty())
            continue;
        // Zero rows changed means the ID is missing. The throw happens before commit, so the rows
        // already updated in this call are not committed.
        if (Sql::update(m_db, Table, fields, QStringLiteral("ID = ?"), {row.id}) == 0)
            throw DatabaseError(QStringLiteral("单据设置（ID %1）不存在，设置未保存。").arg(row.id));
    }
    guard.commit();
}

Sql::Fields DocumentSettingsStore::changedFields(const KindSettings &row)
{
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("djsl"), row.djsl},     {QStringLiteral("djxg"), row.djxg},
        {QStringLiteral("slly"), row.slly},     {QStringLiteral("cbdjsl"), row.cbdjsl},
        {QStringLiteral("cbdjxg"), row.cbdjxg}, {QStringLiteral("cbslly"), row.cbslly},
    };
    Sql::Fields fields;
    for (const auto &[column, text] : values) {
        // A blank text leaves the stored value as it is.
        if (text.trimmed().isEmpty())
            continue;
        bool isNumber = false;
        // The text is trimmed first, so " 1 " gives 1. Text such as "1.5" or "x" throws with the
        // row's ID, the column and the text as typed.
        const int value = text.trimmed().toInt(&isNumber);
        if (!isNumber)
            throw DatabaseError(QStringLiteral("单据设置（ID %1）的“%2”不是整数：%3，设置未保存。").arg(row.id).arg(column, text));
        // The field carries the parsed integer, not the text.
        fields.append({column, value});
    }
    return fields;
}
