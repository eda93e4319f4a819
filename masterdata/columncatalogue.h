#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// One row of the column catalogue ta_lbl: a column of a detail table as the
// master windows and the edit dialog show it.
struct CatalogueColumn
{
    int position = 0;      // lnames; 1 to 3 are FNumber, FName and FFullName of ta_Item
    QString name;          // lname
    QString caption;       // blmc
    QString type;          // bllx: "varchar", "bit", "decimal" or "money"
    QString valueSource;   // sjly, trimmed: empty for free entry, else the bm of a ta_lb list
    int width = 100;

    bool isDetailColumn() const { return position > 3; }
    // Edited as an exact number and shown as "%8.2n".
    bool isNumber() const;
    // Shown and entered as 是 / 否 and stored as a boolean.
    bool isYesNo() const;
    bool hasValueSource() const { return !valueSource.isEmpty(); }
};

// A drop-down list of the registry ta_lb.
struct ValueSourceList
{
    QString key;       // bm
    int listNumber = 0; // bh: below 90 a master class, else the table named by bm
    QString caption;   // bname, said as bname + "不能为空" when the column is left empty
    QStringList values;
};

// The column catalogue of one detail table (ta_lb_wl and so on), read once
// when made, ordered by position.
class ColumnCatalogue
{
public:
    ColumnCatalogue(QSqlDatabase db, const QString &detailTable);

    QString detailTable() const { return m_table; }
    const QList<CatalogueColumn> &columns() const { return m_columns; }
    // The columns of the detail table itself (position above 3).
    QList<CatalogueColumn> detailColumns() const;
    std::optional<CatalogueColumn> byCaption(const QString &caption) const;
    std::optional<CatalogueColumn> byName(const QString &column) const;

    // Stores the grid width of a column (and remembers it here).
    void writeWidth(const QString &column, int width);

    // The list a column with a value source chooses from; none when ta_lb
    // has no such list.
    static std::optional<ValueSourceList> valueSource(const QSqlDatabase &db, const QString &key);
    static QStringList valueSourceValues(const QSqlDatabase &db, const QString &key);

private:
    QSqlDatabase m_db;
    QString m_table;
    QList<CatalogueColumn> m_columns;
};
