#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Everything that tells the three journal lists (receipts, issues,
// transfers) and their criteria dialogs from one another. The lists share
// one window and the dialogs one dialog; this table is the only place where
// the families differ.
struct JournalFamily
{
    enum class Id { Receipts, Issues, Transfers };

    // An entry of the kind box.
    struct Kind
    {
        QString name; // "销售出库"
        int code = 0; // FTranType; 0 stands for every kind of the family
    };

    // A grid column as designed; its name is a column of the list statement.
    struct Column
    {
        QString name;  // "fqty"
        QString title; // "数量"
        int width = 80;
        bool visible = true;
        bool summed = false; // added up in the footer row
    };

    // What one kind changes in the designed grid. Every load starts again
    // from the design, so a layout never depends on the load before it.
    struct KindLayout
    {
        QList<int> kindCodes;
        QStringList shown;
        QStringList hidden;
        QHash<QString, QString> titles;
        QHash<QString, int> widths;
        int frozenColumns = 4; // leading visible columns that stay put
    };

    Id id = Id::Issues;
    QString listClass;       // "Tcckxsb"
    QString listCaption;     // "出库单序时簿"
    QString criteriaClass;   // "Tcckcx"
    QString criteriaCaption; // "出库查询"
    QList<Kind> kinds;       // the kind box, in order, the all-kinds entry last
    // The check box that sets the kind box to the all-kinds entry; hidden when empty.
    QString allKindsCheckCaption;
    QString fieldFile;       // the field captions of the condition grid: "ccars.dat"

    // The list statement.
    QString partnerTable;          // FSupplyID names a record of this table
    bool hasBusinessTypes = false; // xslx (and xsfs when hasBusinessWays)
    bool hasBusinessWays = false;
    bool hasIssuingWarehouse = false; // ykid
    // Kinds shown when the all-kinds entry is chosen: FTranType below or above a bound.
    int allKindsBelow = 0; // receipts: < 12
    int allKindsAbove = 0; // issues: > 29

    QList<Column> columns;            // grid order; the statement returns them in this order
    int frozenColumns = 4;            // by design, before any kind layout
    QList<KindLayout> layouts;
    QString headerRuleAfter;          // the black rule between header and line data
    QString firstGreenColumn;         // dark green rules from this column ...
    QString lastGreenColumn;          // ... to this one
    QString footerCaptionColumn;      // where the footer says 合计

    // Kinds whose document window opens with 保存 disabled for an approved document.
    QList<int> approvedLocksSave;
    // The transfers' list has a second 单据 button before 刷新.
    bool secondOpenButton = false;
    // Transfers ask the permissions of this base whatever the kind; 0: by kind.
    int fixedPermissionBase = 0;

    bool hasAllKinds() const { return !allKindsCheckCaption.isEmpty(); }
    QString allKindsName() const;
    // The code of a kind box entry, or -1 when the family has no such entry.
    int codeOf(const QString &kindName) const;
    QString nameOf(int kindCode) const;
    const Column *column(const QString &name) const;
    int columnIndex(const QString &name) const;
    // The layout the kind applies on top of the design, or null.
    const KindLayout *layoutFor(int kindCode) const;
    // The grid columns of a kind's list: the design with the kind's layout applied.
    QList<Column> columnsFor(int kindCode) const;
    // How many leading visible columns stay put in a kind's list.
    int frozenColumnsFor(int kindCode) const;

    static const QList<JournalFamily> &all();
    static const JournalFamily &receipts();
    static const JournalFamily &issues();
    static const JournalFamily &transfers();
    static const JournalFamily *forListClass(const QString &listClass);
    static const JournalFamily *forCriteriaClass(const QString &criteriaClass);
};
