/*
 * Builds the three journal family descriptions (receipts, issues, transfers) and answers lookups
 * over them. Each family carries a designed column list plus per-kind layouts. columnsFor copies
 * the design and overlays the layout of one kind, so a kind's grid never inherits another kind's
 * changes. all() builds the list once, and receipts(), issues() and transfers() pick from it by
 * position, so their indices must follow the order all() builds. Kind and class lookups compare
 * exactly; column lookups ignore case.
 */
#include "queries/journalfamily.h"

namespace {

using Column = JournalFamily::Column;
using KindLayout = JournalFamily::KindLayout;

// A visible column of the given width. The braces fill Column in its declared order: name, title,
// width, visible, summed. summed marks the column for a footer total.
Column shown(const QString &name, const QString &title, int width, bool summed = false)
{
    return Column{name, title, width, true, summed};
}

// An invisible column whose title falls back to its name when none is given. Its width of 80 is
// the Column default.
Column hidden(const QString &name, const QString &title = QString())
{
    return Column{name, title.isEmpty() ? name : title, 80, false, false};
}

// The ids and codes every list carries for opening, deleting and drawing.
QList<Column> hiddenIds()
{
    QList<Column> columns;
    // Appended after each family's visible design, so the visible columns keep their leading
    // indices. JournalGridModel reads finterid, FTranType, FEntryCount and shr from the list by
    // name, so those four must stay in every design.
    for (const char *name : {"finterid", "fdeptid", "fempid", "frob", "ckid", "gg", "FSupplyID", "fitemid", "ffnote",
                             "ffullname", "ckfnumber", "bmfnumber", "zyfnumber", "FTranType", "FEntryCount"})
        columns << hidden(QString::fromLatin1(name));
    return columns;
}

// The receipts family: five kinds, one layout for the surplus kind and one shared by every other
// kind.
JournalFamily receiptFamily()
{
    JournalFamily f;
    f.id = JournalFamily::Id::Receipts;
    f.listClass = QStringLiteral("Tckxsb");
    f.listCaption = QStringLiteral("入库单序时簿");
    f.criteriaClass = QStringLiteral("Tckcx");
    f.criteriaCaption = QStringLiteral("入库查询");
    // The all-kinds entry has code 0 and sits last. allKindsName finds it by that code.
    f.kinds = {{QStringLiteral("采购入库"), 1}, {QStringLiteral("产品入库"), 2}, {QStringLiteral("其它入库"), 11},
               {QStringLiteral("盘盈入库"), 9}, {QStringLiteral("全部入库"), 0}};
    f.allKindsCheckCaption = QStringLiteral("全部入库单据");
    f.fieldFile = QStringLiteral("cars.dat");
    f.partnerTable = QStringLiteral("ta_lb_gys");
    // With code 0 the statement asks for FTranType < 12, which covers the listed codes 1, 2, 11
    // and 9.
    f.allKindsBelow = 12;
    // Grid order. The list statement selects the columns in exactly this order, so model column
    // numbers follow this list.
    f.columns = {shown(QStringLiteral("fdate"), QStringLiteral("日期"), 84),
                 shown(QStringLiteral("fbillno"), QStringLiteral("单据编号"), 96),
                 shown(QStringLiteral("gysfnumber"), QStringLiteral("供应商代码"), 80),
                 shown(QStringLiteral("gysfname"), QStringLiteral("供应商名称"), 120),
                 shown(QStringLiteral("fentryid"), QStringLiteral("分录号"), 48),
                 shown(QStringLiteral("ckfname"), QStringLiteral("仓库"), 90),
                 shown(QStringLiteral("fnumber"), QStringLiteral("物料代码"), 90),
                 shown(QStringLiteral("fname"), QStringLiteral("物料名称"), 130),
                 shown(QStringLiteral("fdw"), QStringLiteral("单位"), 44),
                 shown(QStringLiteral("FQtyMust"), QStringLiteral("帐存数量"), 80, true),
                 shown(QStringLiteral("FQtyActual"), QStringLiteral("实存数量"), 80, true),
                 shown(QStringLiteral("fqty"), QStringLiteral("数量"), 80, true),
                 shown(QStringLiteral("fprice"), QStringLiteral("单价"), 80),
                 shown(QStringLiteral("famount"), QStringLiteral("金额"), 96, true),
                 shown(QStringLiteral("bmfname"), QStringLiteral("部门"), 80),
                 shown(QStringLiteral("zyfname"), QStringLiteral("职员"), 64),
                 shown(QStringLiteral("shr"), QStringLiteral("审核人"), 56),
                 shown(QStringLiteral("zdr"), QStringLiteral("制单人"), 56),
                 shown(QStringLiteral("fnote"), QStringLiteral("摘要"), 140)};
    f.columns << hiddenIds();
    // The design value. Every receipts kind has a layout, and each layout sets its own frozen
    // count.
    f.frozenColumns = 4;
    // Kind 9 shows the two counted quantities, hides gysfnumber and retitles fqty. It also keeps
    // gysfname visible at width 1.
    KindLayout surplus;
    surplus.kindCodes = {9};
    surplus.shown = {QStringLiteral("FQtyMust"), QStringLiteral("FQtyActual")};
    surplus.hidden = {QStringLiteral("gysfnumber")};
    surplus.titles = {{QStringLiteral("fqty"), QStringLiteral("盘盈数量")}};
    surplus.widths = {{QStringLiteral("gysfname"), 1}};
    surplus.frozenColumns = 4;
    // Kinds 1, 2, 11 and 0 hide the counted quantities. Their titles and widths repeat the design
    // values.
    KindLayout others;
    others.kindCodes = {1, 2, 11, 0};
    others.shown = {QStringLiteral("gysfnumber")};
    others.hidden = {QStringLiteral("FQtyMust"), QStringLiteral("FQtyActual")};
    others.titles = {{QStringLiteral("fqty"), QStringLiteral("数量")}};
    others.widths = {{QStringLiteral("gysfname"), 120}};
    others.frozenColumns = 4;
    // layoutFor returns the first layout whose codes contain the kind. The code sets here do not
    // overlap, so their order does not matter.
    f.layouts = {surplus, others};
    // These name columns, not indices, so they keep working when the layouts hide other columns.
    f.headerRuleAfter = QStringLiteral("gysfname");
    f.firstGreenColumn = QStringLiteral("fdw");
    f.lastGreenColumn = QStringLiteral("famount");
    f.footerCaptionColumn = QStringLiteral("fdate");
    return f;
}

// A layout for one issue kind that retitles the quantity, price, amount and the two business
// columns, and sets the business columns' widths. The caller fills shown and hidden. frozenColumns
// stays at the KindLayout default of 4 unless the caller sets it.
KindLayout issueLayout(int kind, const QString &quantityTitle, const QString &priceTitle, const QString &amountTitle,
                       const QString &wayTitle, int wayWidth, const QString &typeTitle, int typeWidth)
{
    KindLayout layout;
    layout.kindCodes = {kind};
    layout.titles = {{QStringLiteral("fqty"), quantityTitle},
                     {QStringLiteral("fprice"), priceTitle},
                     {QStringLiteral("famount"), amountTitle},
                     {QStringLiteral("xsfsfname"), wayTitle},
                     {QStringLiteral("xslxfname"), typeTitle}};
    layout.widths = {{QStringLiteral("xsfsfname"), wayWidth}, {QStringLiteral("xslxfname"), typeWidth}};
    return layout;
}

// The issues family: five kinds, each with its own layout.
JournalFamily issueFamily()
{
    JournalFamily f;
    f.id = JournalFamily::Id::Issues;
    f.listClass = QStringLiteral("Tcckxsb");
    f.listCaption = QStringLiteral("出库单序时簿");
    f.criteriaClass = QStringLiteral("Tcckcx");
    f.criteriaCaption = QStringLiteral("出库查询");
    f.kinds = {{QStringLiteral("销售出库"), 30}, {QStringLiteral("生产领料"), 31}, {QStringLiteral("其它出库"), 41},
               {QStringLiteral("盘亏毁损"), 39}, {QStringLiteral("全部出库"), 0}};
    f.allKindsCheckCaption = QStringLiteral("全部出库单据");
    f.fieldFile = QStringLiteral("ccars.dat");
    f.partnerTable = QStringLiteral("ta_lb_kh");
    // These two flags add the t9 and t10 joins in JournalStatement::from. The xslxfname and
    // xsfsfname expressions read those aliases.
    f.hasBusinessTypes = true;
    f.hasBusinessWays = true;
    // With code 0 the statement asks for FTranType > 29, which covers 30, 31, 39 and 41.
    f.allKindsAbove = 29;
    // gysfnumber is hidden by design. Only the sale layout shows it again, and the all-kinds
    // layout shows it through partner.
    f.columns = {shown(QStringLiteral("fdate"), QStringLiteral("日期"), 84),
                 shown(QStringLiteral("fbillno"), QStringLiteral("单据编号"), 96),
                 hidden(QStringLiteral("gysfnumber"), QStringLiteral("客户代码")),
                 shown(QStringLiteral("xsfsfname"), QStringLiteral("方式或用途"), 71),
                 shown(QStringLiteral("gysfname"), QStringLiteral("客户名称"), 100),
                 shown(QStringLiteral("fentryid"), QStringLiteral("分录号"), 48),
                 shown(QStringLiteral("ckfname"), QStringLiteral("仓库"), 90),
                 shown(QStringLiteral("fnumber"), QStringLiteral("物料代码"), 90),
                 shown(QStringLiteral("fname"), QStringLiteral("物料名称"), 130),
                 shown(QStringLiteral("fdw"), QStringLiteral("单位"), 44),
                 shown(QStringLiteral("FQtyMust"), QStringLiteral("帐存数量"), 80),
                 shown(QStringLiteral("FQtyActual"), QStringLiteral("实存数量"), 80),
                 shown(QStringLiteral("fqty"), QStringLiteral("数量"), 80, true),
                 shown(QStringLiteral("xsprice"), QStringLiteral("销售单价"), 80),
                 shown(QStringLiteral("xsamount"), QStringLiteral("销售金额"), 96, true),
                 shown(QStringLiteral("fprice"), QStringLiteral("单价"), 80),
                 shown(QStringLiteral("famount"), QStringLiteral("金额"), 96, true),
                 shown(QStringLiteral("fnote"), QStringLiteral("摘要"), 140),
                 shown(QStringLiteral("bmfname"), QStringLiteral("部门"), 80),
                 shown(QStringLiteral("zyfname"), QStringLiteral("职员"), 64),
                 shown(QStringLiteral("shr"), QStringLiteral("审核人"), 56),
                 shown(QStringLiteral("zdr"), QStringLiteral("制单人"), 56),
                 shown(QStringLiteral("xslxfname"), QStringLiteral("销售类型"), 60)};
    f.columns << hiddenIds();
    // Kinds 30 and 0 set 6 again in their layouts. Kinds 31, 41 and 39 keep the layout default of
    // 4, so frozenColumnsFor(31) is 4, not this 6.
    f.frozenColumns = 6;

    // Column groups the layouts below show or hide together.
    const QStringList partner{QStringLiteral("gysfnumber"), QStringLiteral("gysfname")};
    const QStringList sales{QStringLiteral("xsprice"), QStringLiteral("xsamount")};
    const QStringList counted{QStringLiteral("FQtyMust"), QStringLiteral("FQtyActual")};
    const QString quantity = QStringLiteral("数量");
    const QString price = QStringLiteral("单价");
    const QString amount = QStringLiteral("金额");

    // A sale shows the partner and the sales price and amount, and titles fprice and famount as
    // cost values.
    KindLayout sale = issueLayout(30, quantity, QStringLiteral("成本单价"), QStringLiteral("成本金额"),
                                  QStringLiteral("销售方式"), 60, QStringLiteral("销售类型"), 60);
    sale.shown = partner + sales;
    sale.hidden = counted;
    sale.widths.insert(QStringLiteral("gysfname"), 100);
    sale.frozenColumns = 6;
    KindLayout production = issueLayout(31, quantity, price, amount, QStringLiteral("领料用途"), 60,
                                        QStringLiteral("领料类型"), 60);
    // Production and other issues hide the partner, the sales values and the counted quantities.
    production.hidden = partner + sales + counted;
    KindLayout other = issueLayout(41, quantity, price, amount, QStringLiteral("出库用途"), 60,
                                   QStringLiteral("出库类型"), 60);
    other.hidden = partner + sales + counted;
    // A loss keeps the design titles for the business columns but renames the quantity and shows
    // the counted quantities.
    KindLayout loss = issueLayout(39, QStringLiteral("盘亏数量"), price, amount, QStringLiteral("方式或用途"), 71,
                                  QStringLiteral("销售类型"), 60);
    loss.shown = counted;
    loss.hidden = partner + sales;
    // The all-kinds layout widens the business columns so their combined titles fit.
    KindLayout every = issueLayout(0, quantity, price, amount, QStringLiteral("销售方式/领料/出库用途"), 138,
                                   QStringLiteral("销售/领料/出库类型"), 116);
    every.shown = partner;
    every.hidden = sales + counted;
    every.widths.insert(QStringLiteral("gysfname"), 100);
    every.frozenColumns = 6;
    f.layouts = {sale, production, other, loss, every};

    f.headerRuleAfter = QStringLiteral("fentryid");
    f.firstGreenColumn = QStringLiteral("fdw");
    f.lastGreenColumn = QStringLiteral("famount");
    f.footerCaptionColumn = QStringLiteral("fdate");
    // Kinds 39 and 0 are not in this list.
    f.approvedLocksSave = {30, 31, 41};
    return f;
}

// The transfers family has a single kind, 21, and no all-kinds check caption, so hasAllKinds() is
// false. Both bounds stay 0, so kindCondition falls back to the first kind's code 21 even when
// asked for 0.
JournalFamily transferFamily()
{
    JournalFamily f;
    f.id = JournalFamily::Id::Transfers;
    f.listClass = QStringLiteral("Tdbxsb");
    f.listCaption = QStringLiteral("调拨单序时薄");
    f.criteriaClass = QStringLiteral("Tdbkcx");
    f.criteriaCaption = QStringLiteral("调拨单查询");
    f.kinds = {{QStringLiteral("调拨单"), 21}};
    f.fieldFile = QStringLiteral("dbars.dat");
    f.partnerTable = QStringLiteral("ta_lb_kh");
    f.hasBusinessTypes = true;
    // This flag adds the t11 join that yfname and yfnumber read.
    f.hasIssuingWarehouse = true;
    // Transfers have no layouts. columnsFor returns this design for any kind, and frozenColumnsFor
    // returns 4.
    f.columns = {shown(QStringLiteral("fdate"), QStringLiteral("日期"), 84),
                 shown(QStringLiteral("fbillno"), QStringLiteral("单据编号"), 96),
                 hidden(QStringLiteral("gysfnumber"), QStringLiteral("客户代码")),
                 hidden(QStringLiteral("gysfname"), QStringLiteral("客户名称")),
                 shown(QStringLiteral("fentryid"), QStringLiteral("分录号"), 48),
                 shown(QStringLiteral("yfname"), QStringLiteral("调出仓库"), 90),
                 shown(QStringLiteral("ckfname"), QStringLiteral("调入仓库"), 90),
                 shown(QStringLiteral("fnumber"), QStringLiteral("物料代码"), 90),
                 shown(QStringLiteral("fname"), QStringLiteral("物料名称"), 130),
                 shown(QStringLiteral("fdw"), QStringLiteral("单位"), 44),
                 shown(QStringLiteral("fqty"), QStringLiteral("数量"), 80, true),
                 shown(QStringLiteral("fprice"), QStringLiteral("单价"), 80),
                 shown(QStringLiteral("famount"), QStringLiteral("金额"), 96, true),
                 shown(QStringLiteral("fnote"), QStringLiteral("摘要"), 140),
                 shown(QStringLiteral("bmfname"), QStringLiteral("部门"), 80),
                 shown(QStringLiteral("zyfname"), QStringLiteral("职员"), 64),
                 shown(QStringLiteral("shr"), QStringLiteral("审核人"), 56),
                 shown(QStringLiteral("zdr"), QStringLiteral("制单人"), 56),
                 shown(QStringLiteral("xslxfname"), QStringLiteral("调拨类型"), 80)};
    // yfnumber comes after the shared hidden ids, so it is the last column.
    f.columns << hiddenIds() << hidden(QStringLiteral("yfnumber"));
    f.frozenColumns = 4;
    f.headerRuleAfter = QStringLiteral("fentryid");
    f.firstGreenColumn = QStringLiteral("fdw");
    f.lastGreenColumn = QStringLiteral("famount");
    f.footerCaptionColumn = QStringLiteral("fdate");
    f.approvedLocksSave = {21};
    f.secondOpenButton = true;
    f.fixedPermissionBase = 307;
    return f;
}

} // namespace

// Returns the first kind with code 0, or an empty string when the family has none, as for
// transfers.
QString JournalFamily::allKindsName() const
{
    for (const Kind &kind : kinds) {
        if (kind.code == 0)
            return kind.name;
    }
    return QString();
}

// Compares names exactly, including case.
int JournalFamily::codeOf(const QString &kindName) const
{
    for (const Kind &kind : kinds) {
        if (kind.name == kindName)
            return kind.code;
    }
    return -1;
}

// Returns an empty string for a code the family does not list.
QString JournalFamily::nameOf(int kindCode) const
{
    for (const Kind &kind : kinds) {
        if (kind.code == kindCode)
            return kind.name;
    }
    return QString();
}

// Returns a pointer into this family's columns. The families returned by all() live for the whole
// program, so pointers taken from them stay valid.
const JournalFamily::Column *JournalFamily::column(const QString &name) const
{
    const int at = columnIndex(name);
    return at >= 0 ? &columns.at(at) : nullptr;
}

// Compares names without regard to case and returns the first match, so "FQTY" finds "fqty".
int JournalFamily::columnIndex(const QString &name) const
{
    for (int at = 0; at < columns.size(); ++at) {
        if (columns.at(at).name.compare(name, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

// Returns a pointer to the first matching layout, or null when none lists the kind.
const JournalFamily::KindLayout *JournalFamily::layoutFor(int kindCode) const
{
    for (const KindLayout &layout : layouts) {
        if (layout.kindCodes.contains(kindCode))
            return &layout;
    }
    return nullptr;
}

// Works on a copy of the design. shown is applied before hidden, so a name in both lists ends up
// hidden. shown and hidden compare names case-sensitively, unlike columnIndex. For example,
// receipts kind 9 returns FQtyMust and FQtyActual visible, gysfnumber hidden, fqty titled 盘盈数量 and
// gysfname at width 1.
QList<JournalFamily::Column> JournalFamily::columnsFor(int kindCode) const
{
    QList<Column> laidOut = columns;
    const KindLayout *layout = layoutFor(kindCode);
    // A kind without a layout gets the unchanged design.
    if (!layout)
        return laidOut;
    for (Column &column : laidOut) {
        if (layout->shown.contains(column.name))
            column.visible = true;
        if (layout->hidden.contains(column.name))
            column.visible = false;
        // A title or width the layout does not name keeps its design value.
        column.title = layout->titles.value(column.name, column.title);
        column.width = layout->widths.value(column.name, column.width);
    }
    return laidOut;
}

int JournalFamily::frozenColumnsFor(int kindCode) const
{
    const KindLayout *layout = layoutFor(kindCode);
    // Without a layout the family's design count applies.
    return layout ? layout->frozenColumns : frozenColumns;
}

const QList<JournalFamily> &JournalFamily::all()
{
    // A function-local static, built on the first call. C++ initialises it once even when several
    // threads call at the same time.
    static const QList<JournalFamily> families{receiptFamily(), issueFamily(), transferFamily()};
    return families;
}

const JournalFamily &JournalFamily::receipts()
{
    // Index 0 relies on receiptFamily being first in all().
    return all().at(0);
}

const JournalFamily &JournalFamily::issues()
{
    return all().at(1);
}

const JournalFamily &JournalFamily::transfers()
{
    return all().at(2);
}

// Compares exactly and returns null for a class no family uses.
const JournalFamily *JournalFamily::forListClass(const QString &listClass)
{
    for (const JournalFamily &family : all()) {
        if (family.listClass == listClass)
            return &family;
    }
    return nullptr;
}

// Compares exactly and returns null for a class no family uses.
const JournalFamily *JournalFamily::forCriteriaClass(const QString &criteriaClass)
{
    for (const JournalFamily &family : all()) {
        if (family.criteriaClass == criteriaClass)
            return &family;
    }
    return nullptr;
}
