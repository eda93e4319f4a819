/*
 * Sorts a QSqlError from either engine by its native code: a five-character code is taken as a
 * PostgreSQL SQLSTATE, and any other non-empty code as an SQLite result number. The predicates
 * compare against the SQLSTATEs and the SQLite codes below. statementMessage builds a throwaway
 * DatabaseError to run those predicates in order and pick the clerk's sentence.
 */
#include "data/databaseerror.h"

namespace {

// SQLite reports extended result codes; their low byte is the primary code.
int sqlitePrimaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // A code that is not a number gives -1, which matches no constant. For example, extended code
    // 2067 gives 2067 & 0xff = 19, while 5 stays 5.
    return ok ? (code & 0xff) : -1;
}

bool isSqliteError(const QSqlError &error)
{
    // PostgreSQL's SQLSTATE codes are five characters, never a plain number below 10000 with letters.
    const QString code = error.nativeErrorCode();
    // An empty code, as on a default QSqlError, counts as not SQLite, and sqlState then returns it
    // empty too. The result is that neither engine's checks can match.
    return !code.isEmpty() && code.size() != 5;
}

QString sqlState(const QSqlError &error)
{
    // Empty for SQLite errors, so an SQLite number can never equal one of the SQLSTATE strings.
    return isSqliteError(error) ? QString() : error.nativeErrorCode();
}

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteConstraintUnique = 2067;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintForeignKey = 787;

} // namespace

DatabaseError::DatabaseError(const QString &message, const QString &detail, const QSqlError &cause)
    : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail), m_cause(cause)
{
}

// The engine's text becomes the detail only when there is a real error; otherwise the detail stays
// empty.
DatabaseError::DatabaseError(const QString &message, const QSqlError &cause)
    : DatabaseError(message, cause.type() == QSqlError::NoError ? QString() : cause.text(), cause)
{
}

bool DatabaseError::isUniqueViolation() const
{
    // A default QSqlError never counts as a violation.
    if (m_cause.type() == QSqlError::NoError)
        return false;
    // Compares the full extended code, not the primary byte. toInt gives 0 for an SQLSTATE, which
    // matches no SQLite constant. The text check below still catches a unique failure reported
    // under another code.
    const int code = m_cause.nativeErrorCode().toInt();
    if (sqlState(m_cause) == QLatin1String("23505") || code == SqliteConstraintUnique || code == SqliteConstraintPrimaryKey)
        return true;
    return m_cause.databaseText().contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive);
}

bool DatabaseError::isUniqueViolationOn(const QString &table, const QStringList &columns) const
{
    if (!isUniqueViolation())
        return false;
    // All three texts are searched, since the engine's wording may sit in databaseText, driverText
    // or the detail given to the constructor.
    const QString text = m_cause.databaseText() + QLatin1Char('\n') + m_cause.driverText() + QLatin1Char('\n') + m_detail;
    if (isSqliteError(m_cause)) {
        // "UNIQUE constraint failed: CK_StockBill.FInterID, ..."
        QStringList named;
        for (const QString &column : columns)
            named << table + QLatin1Char('.') + column;
        // 18 is the length of "constraint failed:", so the list starts just past the colon, and
        // only the rest of that line is compared. For table CK_StockBill and columns {FInterID},
        // it must read exactly "CK_StockBill.FInterID", case aside. A different column order or an
        // extra column fails.
        const qsizetype at = text.indexOf(QLatin1String("constraint failed:"), 0, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        const QString list = text.mid(at + 18).section(QLatin1Char('\n'), 0, 0).trimmed();
        return list.compare(named.join(QLatin1String(", ")), Qt::CaseInsensitive) == 0;
    }
    // PostgreSQL: "DETAIL:  Key (finterid)=(5) already exists." names the columns in folded case.
    const QString key = QLatin1String("Key (") + columns.join(QLatin1String(", ")).toLower() + QLatin1String(")=");
    // The columns are lowered and joined with ", ", so {FInterID, FEntryID} is looked for as "Key
    // (finterid, fentryid)=".
    return text.contains(key);
}

bool DatabaseError::isForeignKeyViolation() const
{
    // Compares the full extended SQLite code, as isUniqueViolation does.
    return sqlState(m_cause) == QLatin1String("23503")
        || m_cause.nativeErrorCode().toInt() == SqliteConstraintForeignKey;
}

bool DatabaseError::isTransientConflict() const
{
    const QString state = sqlState(m_cause);
    // PostgreSQL's deadlock and serialization-failure states; these are checked before the SQLite
    // test.
    if (state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return true;
    if (!isSqliteError(m_cause))
        return false;
    // Taking the primary code means every extended busy or locked variant counts as well.
    const int primary = sqlitePrimaryCode(m_cause);
    return primary == SqliteBusy || primary == SqliteLocked;
}

bool DatabaseError::isReadOnly() const
{
    const QString state = sqlState(m_cause);
    // PostgreSQL's read-only transaction and insufficient-privilege states.
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        return true;
    return isSqliteError(m_cause) && sqlitePrimaryCode(m_cause) == SqliteReadOnly;
}

QString DatabaseError::statementMessage(const QSqlError &cause)
{
    // Built with empty texts only to reuse the predicates on the bare cause.
    const DatabaseError probe(QString(), QString(), cause);
    // The first predicate that matches chooses the sentence, so the order of these tests decides
    // the sentence whenever more than one could apply.
    if (probe.isUniqueViolation())
        return QStringLiteral("数据与已有记录重复，没有保存。");
    if (probe.isForeignKeyViolation())
        return QStringLiteral("所引用的记录不存在或已被删除，没有保存。");
    if (probe.isTransientConflict())
        return QStringLiteral("数据库正忙（其他站点正在写入），请稍后再试。");
    if (probe.isReadOnly())
        return QStringLiteral("没有写入该数据库的权限。");
    // SQLite reports failed statements as connection errors too; only a lost server counts.
    if (sqlState(cause).startsWith(QLatin1String("08"))
        || (cause.type() == QSqlError::ConnectionError && cause.nativeErrorCode().isEmpty()))
        return QStringLiteral("与数据库的连接已断开。");
    // Every refusal not recognised above gets this general sentence.
    return QStringLiteral("数据库操作失败，详细情况已记入日志。");
}
