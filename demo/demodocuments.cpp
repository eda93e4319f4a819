/*
 * Fills a company that already has master records, but no stock documents, with about three months
 * of demo stock documents, all inside one transaction. create() first runs readMasters() to load
 * materials, warehouses, suppliers, customers and business types. It then calls runDay() for each
 * business day, and each event method builds a Header and Lines and hands them to save(). save()
 * validates and stores each document through DocumentStore and updates m_stock, a local ledger of
 * quantities per material and warehouse name. Later events read that ledger through inStock() and
 * stock(), so they only issue what earlier documents put there. Every random choice goes through
 * bounded(), which draws from the seeded m_random.
 */
#include "demo/demodocuments.h"

#include "data/databaseerror.h"
#include "data/numbertext.h"
#include "data/sqldialect.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "documents/documentkind.h"
#include "documents/documentstore.h"
#include "documents/documentvalidator.h"
#include "documents/priceengine.h"
#include "masterdata/businesstypestore.h"

#include <algorithm>

namespace {

constexpr qint64 Unit = 10000000000LL; // Decimal's scaled one

// Truncates toward zero to whole units, so a value of 2.7 gives 2 and -2.7 gives -2.
int wholeUnits(const Decimal &value)
{
    return int(value.scaled() / Unit);
}

// Multiplies before dividing and then rounds to two places; for example, 12.35 at 80 percent gives
// 9.88.
Decimal percentOf(const Decimal &value, int percent)
{
    return (value * Decimal(percent) / Decimal(100)).rounded(2);
}

// The parsed value of a price text, or none when it is empty, not a number or not above zero.
std::optional<Decimal> positivePrice(const QString &text)
{
    const Decimal::Parsed parsed = Decimal::parseInput(text);
    if (!parsed.value || parsed.value->signum() <= 0)
        return std::nullopt;
    return parsed.value;
}

// Being [[noreturn]], it lets callers use it in place of a return after a failed lookup.
[[noreturn]] void missing(const QString &what)
{
    throw DatabaseError(QStringLiteral("演示单据需要演示公司的基础资料，缺少：%1").arg(what));
}

} // namespace

// The seed starts m_random, so the whole run of draws repeats in the same order for a given seed.
DemoDocuments::DemoDocuments(QSqlDatabase db, quint32 seed, QDate lastDay)
    : m_db(std::move(db))
    , m_random(seed)
    , m_lastDay(lastDay)
{
}

DemoDocuments::Summary DemoDocuments::create()
{
    // Only commit() below makes the work permanent, so a DatabaseError thrown anywhere in
    // readMasters, runDay or audit leaves the transaction uncommitted.
    TransactionGuard transaction(m_db);
    if (Sql::exists(m_db, QStringLiteral("SELECT FInterID FROM CK_StockBill")))
        throw DatabaseError(QStringLiteral("该账套已有单据，没有写入演示单据。"));
    // Resetting the summary lets create() on the same object start its counts from zero.
    m_summary = Summary();
    readMasters();

    // The period starts the day after lastDay minus three months and ends on lastDay itself, so it
    // covers about thirteen weeks; Sundays are left out.
    QList<QDate> days;
    for (QDate day = m_lastDay.addMonths(-3).addDays(1); day <= m_lastDay; day = day.addDays(1)) {
        if (day.dayOfWeek() != Qt::Sunday)
            days << day;
    }
    for (int i = 0; i < days.size(); ++i) {
        const QDate &day = days.at(i);
        // A day counts as month end when the next business day in the list falls in another month,
        // so the final day of the period never gets a stock-take.
        const bool monthEnd = i + 1 < days.size() && days.at(i + 1).month() != day.month();
        runDay(day, i, monthEnd);
    }
    // Auditing waits until every document exists, because audit() walks m_saved and bases its odds
    // on each date's distance from m_lastDay.
    audit();
    // A material sold or used up leaves a balance of zero; the rebuild keeps
    // no row for it, and neither does the demo.
    Sql::exec(m_db, QStringLiteral("DELETE FROM CK_ICInventory WHERE FQty = 0"));
    transaction.commit();
    return m_summary;
}

void DemoDocuments::readMasters()
{
    // An unknown user code falls back to id 1 in userId(), so missing demo users do not stop the
    // run.
    m_clerk = userId(QStringLiteral("clerk"));
    m_supervisor = userId(QStringLiteral("supervisor"));

    // Every lookup below orders by this dialect key, so when several rows match, the lowest code
    // comes first.
    const QString byCode = SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"));
    const Sql::Rows materials = Sql::rows(
        m_db, QStringLiteral("SELECT FItemID, FNumber, FName, fgg, fdw, LSPrice FROM ta_lb_wl ORDER BY %1").arg(byCode));
    // Each code prefix maps to one category and one home warehouse. A material whose code matches
    // none of the prefixes is never used, and the break below stops at the first prefix that
    // matches.
    const QList<std::tuple<QString, Category, QString>> groups{
        {QStringLiteral("01.01."), Category::Board, QStringLiteral("原材料仓")},
        {QStringLiteral("01.07."), Category::Glass, QStringLiteral("原材料仓")},
        {QStringLiteral("01.02."), Category::Hardware, QStringLiteral("五金辅料仓")},
        {QStringLiteral("01.03."), Category::Paint, QStringLiteral("五金辅料仓")},
        {QStringLiteral("01.04."), Category::EdgeBanding, QStringLiteral("五金辅料仓")},
        {QStringLiteral("01.05."), Category::Glue, QStringLiteral("五金辅料仓")},
        {QStringLiteral("01.06."), Category::Packaging, QStringLiteral("五金辅料仓")},
        {QStringLiteral("02."), Category::Part, QStringLiteral("半成品仓")},
        {QStringLiteral("03."), Category::Product, QStringLiteral("成品仓")},
        {QStringLiteral("04."), Category::Goods, QStringLiteral("成品仓")},
    };
    // The four warehouses are stored by name with their id and code. Headers carry the name, and
    // save() and draftLine() turn it into the code or id.
    for (const QString &name : {QStringLiteral("原材料仓"), QStringLiteral("五金辅料仓"), QStringLiteral("半成品仓"), QStringLiteral("成品仓")}) {
        const std::optional<Sql::Row> row =
            Sql::firstRow(m_db, QStringLiteral("SELECT FItemID, FNumber FROM ta_lb_ck WHERE FName = ? ORDER BY %1").arg(byCode), {name});
        if (!row)
            missing(name);
        m_warehouses.insert(name, {int(row->integer(QStringLiteral("FItemID"))), row->text(QStringLiteral("FNumber"))});
    }
    for (const Sql::Row &row : materials) {
        const QString code = row.text(QStringLiteral("FNumber"));
        for (const auto &[prefix, category, warehouse] : groups) {
            if (!code.startsWith(prefix))
                continue;
            Material material;
            material.id = int(row.integer(QStringLiteral("FItemID")));
            material.code = code;
            material.name = row.text(QStringLiteral("FName"));
            material.spec = row.text(QStringLiteral("fgg"));
            material.unit = row.text(QStringLiteral("fdw"));
            material.listPrice = row.decimalOrZero(QStringLiteral("LSPrice"));
            material.category = category;
            material.home = warehouse;
            m_materials << material;
            break;
        }
    }
    // These five categories must have at least one material. The opening stock of parts and
    // products and the product receipts save their picks without checking for an empty list,
    // whereas the other categories may be empty.
    for (const Category category : {Category::Board, Category::Hardware, Category::Paint, Category::Part, Category::Product}) {
        if (inCategory(category).isEmpty())
            missing(QStringLiteral("物料"));
    }

    // Suppliers are grouped by the part of the code before the first dot, which is the key that
    // supplierFor() looks up.
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT FNumber FROM ta_lb_gys ORDER BY %1").arg(byCode))) {
        const QString code = row.text(QStringLiteral("FNumber"));
        m_suppliers[code.section(QLatin1Char('.'), 0, 0)] << code;
    }
    for (const Sql::Row &row : Sql::rows(m_db, QStringLiteral("SELECT FNumber FROM ta_lb_kh ORDER BY %1").arg(byCode)))
        m_customers << row.text(QStringLiteral("FNumber"));
    if (m_suppliers.isEmpty())
        missing(QStringLiteral("供应商"));
    if (m_customers.isEmpty())
        missing(QStringLiteral("客户"));

    const BusinessTypeStore types(m_db);
    // Every business type list must hold at least one entry, because typeCode() picks from a list
    // without checking its size.
    for (const int list : BusinessTypeStore::allLists()) {
        for (const BusinessType &type : types.types(list))
            m_types[list] << QPair<QString, QString>(type.number, type.name);
        if (m_types.value(list).isEmpty())
            missing(QStringLiteral("业务类型"));
    }
}

int DemoDocuments::userId(const QString &code) const
{
    const QVariant id = Sql::scalar(m_db, QStringLiteral("SELECT fid FROM tuser WHERE fcode = ?"), {code});
    return id.isValid() && !id.isNull() ? id.toInt() : 1;
}

// Results are cached under "table/name", so each department or staff name costs one query.
// checkedIdentifier guards the table name, which is pasted into the SQL text.
QString DemoDocuments::codeOf(const QString &table, const QString &name)
{
    const QString key = table + QLatin1Char('/') + name;
    if (m_codes.contains(key))
        return m_codes.value(key);
    const QVariant code = Sql::scalar(
        m_db, QStringLiteral("SELECT FNumber FROM %1 WHERE FName = ? ORDER BY %2")
                 .arg(Sql::checkedIdentifier(table), SqlDialect::forDatabase(m_db).codeKey(QStringLiteral("FNumber"))), {name});
    // A name with no row ends the run through missing(), since a document without its department
    // or staff code would fail validation anyway.
    if (!code.isValid() || code.isNull())
        missing(name);
    m_codes.insert(key, code.toString());
    return code.toString();
}

// With an empty name, one entry is picked at random. A name that is not in the list falls back to
// the first entry, so the call always returns a code for any list that readMasters() filled.
QString DemoDocuments::typeCode(int list, const QString &name)
{
    const QList<QPair<QString, QString>> &entries = m_types[list];
    if (name.isEmpty())
        return entries.at(bounded(0, int(entries.size()) - 1)).first;
    for (const auto &[code, entryName] : entries) {
        if (entryName == name)
            return code;
    }
    return entries.first().first;
}

// One business day: the opening stock on the first, then purchases,
// requisitions, completions and sales as they come, a stock-take at the
// end of each month. Some events are fixed to a day, so that every kind of
// document and a red one of several kinds are always there.
void DemoDocuments::runDay(const QDate &day, int index, bool monthEnd)
{
    // The first business day only carries the opening stock, so every later event finds goods in
    // the ledger.
    if (index == 0) {
        openingStock(day);
        return;
    }
    if (chance(45))
        purchase(day, weightedPurchaseCategory(), bounded(3, 6));
    // The index terms put each rarer event on fixed days; for example, purchase returns fall on
    // indexes 12, 37, 62 and so on, whatever the random draws give.
    if (index % 25 == 12 || chance(2))
        purchaseReturn(day);
    // This comes to no requisition 30% of the time, two requisitions 21% of the time (70% × 30%)
    // and one otherwise.
    const int requisitions = chance(70) ? (chance(30) ? 2 : 1) : 0;
    for (int i = 0; i < requisitions; ++i)
        requisition(day);
    if (index % 30 == 20 || chance(3))
        requisitionReturn(day);
    if (chance(60))
        productReceipt(day);
    const int sales = chance(75) ? (chance(35) ? 2 : 1) : 0;
    for (int i = 0; i < sales; ++i)
        sale(day);
    if (index % 35 == 30 || chance(2))
        salesReturn(day);
    if (index % 20 == 5 || chance(12))
        transfer(day);
    if (index % 40 == 15 || chance(4))
        otherReceipt(day);
    if (index % 18 == 8 || chance(10))
        otherIssue(day);
    // Both month-end counts take place on the same day. m_counted keeps the second count from
    // naming a material that the first one already counted.
    if (monthEnd) {
        stockTake(day, 9);
        stockTake(day, 39);
    }
}

void DemoDocuments::openingStock(const QDate &day)
{
    // Everything bought in on the first day, by category and lines a delivery.
    const QList<QPair<Category, int>> purchases{
        {Category::Board, 9},     {Category::Board, 9}, {Category::Glass, 4},       {Category::Hardware, 10},
        {Category::Hardware, 10}, {Category::Paint, 8}, {Category::EdgeBanding, 8}, {Category::Glue, 5},
        {Category::Packaging, 8}, {Category::Goods, 5},
    };
    // The board category appears twice and so gets two deliveries. Since pick() works afresh each
    // time, the two deliveries may share materials.
    for (const auto &[category, lines] : purchases)
        purchase(day, category, lines);

    // What the company had before it started keeping its stock here.
    for (const auto &[warehouse, categories, count, low, high] :
         QList<std::tuple<QString, QList<Category>, int, int, int>>{
             {QStringLiteral("半成品仓"), {Category::Part}, 15, 20, 80},
             {QStringLiteral("成品仓"), {Category::Product}, 20, 5, 20},
         }) {
        // Parts and products are not bought, so they enter as kind 11 documents with quantities
        // drawn between low and high, one draw per line.
        Header header = newHeader(11, day);
        header.warehouse = warehouse;
        header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("仓储部"));
        header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("陈志强"));
        header.note = QStringLiteral("期初库存");
        QList<Line> lines;
        for (const Material *material : pick(inCategories(categories), count))
            lines << Line{material, Decimal(bounded(low, high)), {}, {}};
        save(header, lines);
    }
}

DemoDocuments::Header DemoDocuments::newHeader(int kind, const QDate &day)
{
    Header header;
    header.kind = kind;
    header.date = day;
    // About four documents in five are made by the clerk, and the rest by the supervisor.
    header.maker = chance(80) ? m_clerk : m_supervisor;
    return header;
}

DemoDocuments::Category DemoDocuments::weightedPurchaseCategory()
{
    // Percent of the deliveries.
    const QList<QPair<Category, int>> weights{
        {Category::Board, 30}, {Category::Hardware, 25}, {Category::Paint, 10}, {Category::EdgeBanding, 10},
        {Category::Glue, 5},   {Category::Packaging, 10}, {Category::Glass, 3}, {Category::Goods, 7},
    };
    // The weights add up to 100, so the draw always ends inside the loop. For example, a draw of
    // 62 goes 62−30=32, then 32−25=7, then 7−10=−3, which gives Paint.
    int draw = bounded(1, 100);
    for (const auto &[category, weight] : weights) {
        draw -= weight;
        if (draw <= 0)
            return category;
    }
    // This is reached only if the weights added up to less than 100.
    return Category::Board;
}

QString DemoDocuments::supplierFor(Category category)
{
    QString group;
    switch (category) {
    case Category::Board:
    case Category::Glass:
        group = QStringLiteral("01");
        break;
    case Category::Hardware:
    case Category::Goods:
        group = QStringLiteral("02");
        break;
    case Category::Paint:
        group = QStringLiteral("03");
        break;
    default:
        group = QStringLiteral("04");
        break;
    }
    // A category whose supplier group has no supplier falls back to the first group held in
    // m_suppliers.
    const QStringList codes = m_suppliers.contains(group) ? m_suppliers.value(group) : m_suppliers.first();
    return oneOf(codes);
}

void DemoDocuments::purchase(const QDate &day, Category category, int lineCount)
{
    const QList<const Material *> materials = pick(inCategory(category), lineCount);
    if (materials.isEmpty())
        return;
    Header header = newHeader(1, day);
    header.partner = supplierFor(category);
    // All materials of one category share a home warehouse in readMasters(), so the first
    // material's home fits every line.
    header.warehouse = materials.first()->home;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("采购部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), chance(50) ? QStringLiteral("何丽娟") : QStringLiteral("马晓东"));
    if (chance(30))
        header.note = QStringLiteral("采购订单CG%1%2").arg(day.toString(QStringLiteral("yyMMdd"))).arg(bounded(1, 9));
    QList<Line> lines;
    for (const Material *material : materials)
        lines << Line{material, purchaseQuantity(*material), {}, {}};
    save(header, lines);
}

void DemoDocuments::purchaseReturn(const QDate &day)
{
    const Category category = chance(60) ? Category::Board : Category::Hardware;
    const QString warehouse = category == Category::Board ? QStringLiteral("原材料仓") : QStringLiteral("五金辅料仓");
    // Only a material with at least one unit in its warehouse can be returned, and portion() below
    // keeps the return between one unit and the ledger's stock.
    const QList<const Material *> materials = pick(inStock(warehouse, {category}), 1);
    if (materials.isEmpty())
        return;
    Header header = newHeader(1, day);
    // A rob of −1 makes this a red document. save() multiplies each quantity by rob, so the ledger
    // moves in the opposite direction to an ordinary document of the same kind.
    header.rob = -1;
    header.partner = supplierFor(category);
    header.warehouse = warehouse;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("采购部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("何丽娟"));
    header.note = QStringLiteral("质量问题退货");
    const Material *material = materials.first();
    save(header, {Line{material, portion(stock(*material, warehouse), 2, 8), {}, {}}});
}

void DemoDocuments::productReceipt(const QDate &day)
{
    Header header = newHeader(2, day);
    QList<Line> lines;
    if (chance(50)) {
        header.warehouse = QStringLiteral("半成品仓");
        const bool cutting = chance(60);
        header.department = codeOf(QStringLiteral("ta_lb_bm"), cutting ? QStringLiteral("开料车间") : QStringLiteral("封边车间"));
        header.staff = codeOf(QStringLiteral("ta_lb_zy"), cutting ? QStringLiteral("罗永强") : QStringLiteral("吴小燕"));
        // Parts come in multiples of five, from 10 to 60.
        for (const Material *material : pick(inCategory(Category::Part), bounded(2, 4)))
            lines << Line{material, Decimal(bounded(2, 12) * 5), {}, {}};
    } else {
        // Now and then furniture waits in the parts warehouse for packing.
        header.warehouse = chance(25) ? QStringLiteral("半成品仓") : QStringLiteral("成品仓");
        header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("装配车间"));
        header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("谢家豪"));
        for (const Material *material : pick(inCategory(Category::Product), bounded(1, 3)))
            lines << Line{material, Decimal(bounded(2, 12)), {}, {}};
    }
    header.note = QStringLiteral("生产完工入库");
    save(header, lines);
}

void DemoDocuments::otherReceipt(const QDate &day)
{
    const bool goods = chance(50);
    const QList<const Material *> materials = pick(inCategory(goods ? Category::Goods : Category::Hardware), bounded(1, 2));
    if (materials.isEmpty())
        return;
    Header header = newHeader(11, day);
    header.warehouse = materials.first()->home;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("仓储部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("刘建国"));
    header.note = goods ? QStringLiteral("供应商赠送样品") : QStringLiteral("盘点外发现，补录入库");
    QList<Line> lines;
    for (const Material *material : materials)
        lines << Line{material, Decimal(goods ? bounded(1, 3) : bounded(1, 10) * 10), {}, {}};
    save(header, lines);
}

// One workshop's requisition pattern: who signs it, which warehouse it draws from, which material
// categories it takes and the purpose name that typeCode() looks up in list 4.
struct DemoDocuments::Workshop
{
    QString department;
    QString head;
    QString warehouse;
    QList<Category> categories;
    QString purpose;
};

void DemoDocuments::requisition(const QDate &day)
{
    static const QList<Workshop> workshops{
        {QStringLiteral("开料车间"), QStringLiteral("罗永强"), QStringLiteral("原材料仓"), {Category::Board, Category::Glass},
         QStringLiteral("板式家具生产")},
        {QStringLiteral("封边车间"), QStringLiteral("吴小燕"), QStringLiteral("五金辅料仓"), {Category::EdgeBanding, Category::Glue},
         QStringLiteral("板式家具生产")},
        {QStringLiteral("油漆车间"), QStringLiteral("郑伟"), QStringLiteral("五金辅料仓"), {Category::Paint}, QStringLiteral("油漆涂装")},
        {QStringLiteral("装配车间"), QStringLiteral("谢家豪"), QStringLiteral("五金辅料仓"), {Category::Hardware, Category::Packaging},
         QStringLiteral("包装")},
        {QStringLiteral("装配车间"), QStringLiteral("谢家豪"), QStringLiteral("半成品仓"),
         {Category::Part, Category::Hardware, Category::Board}, QStringLiteral("实木家具生产")},
    };
    // Two entries share a department, so that department's requisitions are drawn twice as often.
    const Workshop &workshop = workshops.at(bounded(0, int(workshops.size()) - 1));
    const QList<const Material *> materials = pick(inStock(workshop.warehouse, workshop.categories), bounded(2, 5));
    if (materials.isEmpty())
        return;
    Header header = newHeader(31, day);
    header.warehouse = workshop.warehouse;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), workshop.department);
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), workshop.head);
    const int draw = bounded(1, 100);
    // A single draw splits the type as 80% for the first name, 15% for the second and 5% for the
    // third.
    header.type = typeCode(3, draw <= 80 ? QStringLiteral("生产领料") : draw <= 95 ? QStringLiteral("补料") : QStringLiteral("试产领料"));
    if (chance(70))
        header.way = typeCode(4, workshop.purpose);
    QList<Line> lines;
    for (const Material *material : materials)
        lines << Line{material, portion(stock(*material, workshop.warehouse), 5, 20), {}, {}};
    save(header, lines);
}

void DemoDocuments::requisitionReturn(const QDate &day)
{
    const QList<const Material *> materials = pick(inStock(QStringLiteral("原材料仓"), {Category::Board}), 1);
    if (materials.isEmpty())
        return;
    Header header = newHeader(31, day);
    header.rob = -1;
    header.warehouse = QStringLiteral("原材料仓");
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("开料车间"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("罗永强"));
    header.type = typeCode(3, QStringLiteral("生产领料"));
    header.way = typeCode(4, QStringLiteral("板式家具生产"));
    header.note = QStringLiteral("余料退库");
    // The returned quantity of 1 to 5 units is not tied to earlier requisitions, and only needs
    // the material to be in stock.
    save(header, {Line{materials.first(), Decimal(bounded(1, 5)), {}, {}}});
}

void DemoDocuments::sale(const QDate &day)
{
    const QList<const Material *> materials =
        pick(inStock(QStringLiteral("成品仓"), {Category::Product, Category::Goods}), bounded(1, 4));
    if (materials.isEmpty())
        return;
    Header header = newHeader(30, day);
    fillSalesHeader(header);
    QList<Line> lines;
    for (const Material *material : materials) {
        // inStock() already ensured at least one whole unit, so the min below never drops under
        // one. Goods sell up to 12 at a time and products up to 6.
        const int available = wholeUnits(stock(*material, header.warehouse));
        lines << Line{material, Decimal(std::min(available, bounded(1, material->category == Category::Goods ? 12 : 6))), {}, {}};
    }
    save(header, lines);
}

void DemoDocuments::fillSalesHeader(Header &header)
{
    header.partner = oneOf(m_customers);
    header.warehouse = QStringLiteral("成品仓");
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("销售部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), oneOf({QStringLiteral("梁国栋"), QStringLiteral("杨雪"), QStringLiteral("邓浩")}));
    // An empty name makes typeCode() pick the sales type and way at random from lists 1 and 2.
    header.type = typeCode(1, QString());
    header.way = typeCode(2, QString());
}

void DemoDocuments::salesReturn(const QDate &day)
{
    // The customer return picks any product, whether or not it was ever sold or in stock.
    const QList<const Material *> materials = pick(inCategory(Category::Product), 1);
    if (materials.isEmpty())
        return;
    Header header = newHeader(30, day);
    header.rob = -1;
    fillSalesHeader(header);
    header.note = QStringLiteral("客户退货：运输磕碰");
    save(header, {Line{materials.first(), Decimal(bounded(1, 2)), {}, {}}});
}

void DemoDocuments::otherIssue(const QDate &day)
{
    struct Use
    {
        QString type;
        QString warehouse;
        QList<Category> categories;
        QString purpose;
        QString department;
        QString staff;
    };
    static const QList<Use> uses{
        {QStringLiteral("样品出库"), QStringLiteral("成品仓"), {Category::Product}, QStringLiteral("客户样品"), QStringLiteral("销售部"),
         QStringLiteral("杨雪")},
        {QStringLiteral("赠送"), QStringLiteral("成品仓"), {Category::Goods}, QStringLiteral("展厅陈列"), QStringLiteral("销售部"),
         QStringLiteral("梁国栋")},
        {QStringLiteral("报废"), QStringLiteral("原材料仓"), {Category::Board}, QString(), QStringLiteral("品质部"),
         QStringLiteral("周建华")},
        {QStringLiteral("维修用料"), QStringLiteral("五金辅料仓"), {Category::Hardware}, QStringLiteral("售后维修"),
         QStringLiteral("仓储部"), QStringLiteral("王丽")},
    };
    // The entry with an empty purpose never gets a way, because the check below skips it.
    const Use &use = uses.at(bounded(0, int(uses.size()) - 1));
    const QList<const Material *> materials = pick(inStock(use.warehouse, use.categories), bounded(1, 2));
    if (materials.isEmpty())
        return;
    Header header = newHeader(41, day);
    header.warehouse = use.warehouse;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), use.department);
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), use.staff);
    header.type = typeCode(11, use.type);
    if (!use.purpose.isEmpty() && chance(60))
        header.way = typeCode(12, use.purpose);
    QList<Line> lines;
    for (const Material *material : materials)
        lines << Line{material, Decimal(std::min(wholeUnits(stock(*material, use.warehouse)), bounded(1, 3))), {}, {}};
    save(header, lines);
}

void DemoDocuments::transfer(const QDate &day)
{
    QString from;
    QString to;
    QString type;
    // Products waiting in the parts warehouse are always moved first, and the 100 percent bounds
    // send all of their stock to finished goods. The other two branches move only a share of the
    // stock.
    QList<const Material *> materials = pick(inStock(QStringLiteral("半成品仓"), {Category::Product}), 3);
    int lowPercent = 100;
    int highPercent = 100;
    if (!materials.isEmpty()) {
        from = QStringLiteral("半成品仓");
        to = QStringLiteral("成品仓");
        type = QStringLiteral("成品归仓");
    } else if (chance(60)) {
        from = QStringLiteral("五金辅料仓");
        to = QStringLiteral("半成品仓");
        type = QStringLiteral("生产备料");
        materials = pick(inStock(from, {Category::Hardware}), bounded(2, 4));
        lowPercent = 10;
        highPercent = 30;
    } else {
        from = QStringLiteral("原材料仓");
        to = QStringLiteral("半成品仓");
        type = QStringLiteral("仓间调拨");
        materials = pick(inStock(from, {Category::Board}), bounded(1, 3));
        lowPercent = 5;
        highPercent = 15;
    }
    if (materials.isEmpty())
        return;
    Header header = newHeader(21, day);
    // For transfers, save() and draftLine() read issuingWarehouse as the source and warehouse as
    // the destination.
    header.issuingWarehouse = from;
    header.warehouse = to;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("仓储部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("赵海涛"));
    header.type = typeCode(21, type);
    QList<Line> lines;
    for (const Material *material : materials)
        lines << Line{material, portion(stock(*material, from), lowPercent, highPercent), {}, {}};
    save(header, lines);
}

void DemoDocuments::stockTake(const QDate &day, int kind)
{
    static const QStringList warehouses{QStringLiteral("原材料仓"), QStringLiteral("五金辅料仓"), QStringLiteral("成品仓")};
    // The month picks the warehouse in turn; for example, month 7 gives 7 % 3 = 1, which is the
    // second warehouse in the list.
    const QString warehouse = warehouses.at(day.month() % warehouses.size());
    QList<const Material *> candidates = inStock(warehouse, {Category::Board, Category::Glass, Category::Hardware, Category::Paint,
                                                             Category::Packaging, Category::Product, Category::Goods});
    // Surplus and loss of one count never name the same material.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const Material *material) { return m_counted.contains({material->id, day}); }),
                     candidates.end());
    const QList<const Material *> materials = pick(candidates, bounded(1, 3));
    if (materials.isEmpty())
        return;
    Header header = newHeader(kind, day);
    header.warehouse = warehouse;
    header.department = codeOf(QStringLiteral("ta_lb_bm"), QStringLiteral("仓储部"));
    header.staff = codeOf(QStringLiteral("ta_lb_zy"), QStringLiteral("陈志强"));
    QList<Line> lines;
    for (const Material *material : materials) {
        // The material is recorded as counted before the next count on this day builds its
        // candidates.
        m_counted.insert({material->id, day});
        const Decimal book = stock(*material, warehouse);
        // The difference is 1 to 3 units but no more than the whole stock minus one, with a floor
        // of one. A stock of 2 therefore gives a difference of 1, and a loss on a stock of 1
        // leaves zero.
        const int difference = std::min(bounded(1, 3), std::max(1, wholeUnits(book) - 1));
        // Kind 9 counts above the book quantity and any other kind counts below it. In both cases
        // the line quantity is the positive difference, and book and counted go along for the
        // draft.
        const Decimal counted = kind == 9 ? book + Decimal(difference) : book - Decimal(difference);
        lines << Line{material, kind == 9 ? counted - book : book - counted, book, counted};
    }
    save(header, lines);
}

void DemoDocuments::audit()
{
    DocumentStore store(m_db);
    for (const auto &[id, date] : m_saved) {
        // Older documents are mostly checked; the last week's mostly wait.
        if (chance(date.daysTo(m_lastDay) > 7 ? 85 : 20) && store.audit(id, m_supervisor))
            ++m_summary.audited;
    }
}

void DemoDocuments::save(const Header &header, const QList<Line> &lines)
{
    // The kind code is dereferenced without a check, so header.kind must be a code that
    // DocumentKind knows.
    const DocumentKind &kind = *DocumentKind::forCode(header.kind);
    DocumentStore store(m_db);
    DocumentDraft draft;
    draft.kind = kind.code;
    draft.billNo = store.nextBillNo(kind);
    draft.date = header.date;
    draft.rob = header.rob;
    draft.partnerCode = header.partner;
    draft.warehouseCode = m_warehouses.value(header.warehouse).code;
    draft.issuingWarehouseCode = header.issuingWarehouse.isEmpty() ? QString() : m_warehouses.value(header.issuingWarehouse).code;
    draft.departmentCode = header.department;
    draft.staffCode = header.staff;
    draft.typeCode = header.type;
    draft.wayCode = header.way;
    // The note is dropped for kinds without a note field, even when the event set one.
    draft.note = kind.hasNote ? header.note : QString();
    draft.makerId = header.maker;
    for (const Line &line : lines)
        draft.lines << draftLine(kind, header, line);

    // The draft passes the same validation as a new document entered by hand, and a failure stops
    // the run with the bill number and the message.
    if (const std::optional<DocumentProblem> problem =
            DocumentValidator(m_db, kind).check(draft, DocumentValidator::Mode::NewDocument))
        throw DatabaseError(QStringLiteral("演示单据 %1 没有通过检查：%2").arg(draft.billNo, problem->message));
    const DocumentStore::Saved saved = store.save(kind, draft);

    // The ledger is updated only after the store has saved the document, so a failed save leaves
    // m_stock unchanged. A transfer moves the quantity from the issuing warehouse to the receiving
    // one, and other kinds apply their direction.
    for (const Line &line : lines) {
        const Decimal moved = line.quantity * Decimal(header.rob);
        if (kind.isTransfer()) {
            m_stock[{line.material->id, header.issuingWarehouse}] -= moved;
            m_stock[{line.material->id, header.warehouse}] += moved;
        } else {
            m_stock[{line.material->id, header.warehouse}] += moved * Decimal(kind.direction);
        }
    }
    // The id and date are kept so that audit() can decide on each document once everything is
    // saved.
    m_saved.append({saved.id, header.date});
    ++m_summary.documents;
    m_summary.lines += int(lines.size());
    if (header.rob < 0)
        ++m_summary.red;
    ++m_summary.byKind[kind.code];
}

DocumentDraft::Line DemoDocuments::draftLine(const DocumentKind &kind, const Header &header, const Line &line)
{
    const Material &material = *line.material;
    DocumentDraft::Line draft;
    draft.code = material.code;
    draft.name = material.name;
    draft.spec = material.spec;
    draft.unit = material.unit;
    draft.itemId = material.id;
    draft.quantity = NumberText::plain(line.quantity);
    // A transfer is priced at the issuing warehouse, with the receiving warehouse as the engine's
    // fallback, while other kinds use their single warehouse and no fallback.
    const int warehouseId = m_warehouses.value(kind.isTransfer() ? header.issuingWarehouse : header.warehouse).id;
    const int fallbackId = kind.isTransfer() ? m_warehouses.value(header.warehouse).id : 0;
    const Decimal price = suggestedPrice(kind.code, material, warehouseId, fallbackId, false);
    // Sales grids carry two prices, the selling price in the sales fields and a separately
    // suggested cost in the price and amount fields.
    if (kind.grid == DocumentKind::GridLayout::Sales) {
        draft.salesPrice = NumberText::plain(price);
        draft.salesAmount = NumberText::product(line.quantity, price);
        const Decimal cost = suggestedPrice(kind.code, material, warehouseId, fallbackId, true);
        draft.price = NumberText::plain(cost);
        draft.amount = NumberText::product(line.quantity, cost);
        return draft;
    }
    if (kind.isStockTake()) {
        draft.book = NumberText::plain(line.book);
        draft.counted = NumberText::plain(line.counted);
    }
    draft.price = NumberText::plain(price);
    draft.amount = NumberText::product(line.quantity, price);
    return draft;
}

// The price the engine suggests; where it has none (a first purchase, a
// costing method it does not compute, an empty warehouse) the price the
// clerk would type: the sales price list for sales, else the standard cost.
Decimal DemoDocuments::suggestedPrice(int kind, const Material &material, int warehouseId, int fallbackWarehouseId, bool cost)
{
    const PriceEngine engine(m_db);
    // The cost flag chooses between the engine's cost suggestion and its price suggestion for the
    // same kind, material and warehouses.
    const PriceEngine::Suggestion suggestion = cost ? engine.getcbprice(kind, material.id, warehouseId, fallbackWarehouseId)
                                                    : engine.getprice(kind, material.id, warehouseId, fallbackWarehouseId);
    if (suggestion.outcome == PriceEngine::Suggestion::Outcome::Price) {
        // A suggestion that is empty, not a number, zero or negative counts as no price.
        if (const std::optional<Decimal> price = positivePrice(suggestion.text)) {
            // Purchase prices move a little now and then.
            if (kind == 1 && chance(15))
                return percentOf(*price, bounded(96, 105));
            return *price;
        }
    }
    // Kind 30 without the cost flag falls back to the material's list price, and everything else
    // falls back to standardCost().
    if (kind == 30 && !cost && material.listPrice.signum() > 0)
        return material.listPrice;
    return standardCost(material);
}

Decimal DemoDocuments::standardCost(const Material &material) const
{
    // A material without a positive list price costs 1, so no line is priced at zero.
    if (material.listPrice.signum() <= 0)
        return Decimal(1);
    switch (material.category) {
    case Category::Part:
        return percentOf(material.listPrice, 80);
    case Category::Product:
        // For example, a product listed at 500 gets a standard cost of 300.00.
        return percentOf(material.listPrice, 60);
    default:
        return percentOf(material.listPrice, 90);
    }
}

QList<const DemoDocuments::Material *> DemoDocuments::inCategory(Category category) const
{
    return inCategories({category});
}

// The pointers point into m_materials, which is filled once in readMasters(), so that list must
// not change while any pick is held.
QList<const DemoDocuments::Material *> DemoDocuments::inCategories(const QList<Category> &categories) const
{
    QList<const Material *> found;
    for (const Material &material : m_materials) {
        if (categories.contains(material.category))
            found << &material;
    }
    return found;
}

QList<const DemoDocuments::Material *> DemoDocuments::inStock(const QString &warehouse, const QList<Category> &categories) const
{
    QList<const Material *> found;
    for (const Material *material : inCategories(categories)) {
        // A material needs at least one unit in the ledger to count, since portion() and
        // wholeUnits() work in whole units.
        if (stock(*material, warehouse) >= Decimal(1))
            found << material;
    }
    return found;
}

Decimal DemoDocuments::stock(const Material &material, const QString &warehouse) const
{
    // A material and warehouse pair never written by save() yields a default-constructed Decimal.
    return m_stock.value({material.id, warehouse});
}

// The list is taken by value and drawn from without replacement, so a document never repeats a
// material. If the candidates run short, fewer than count come back, and none come back when the
// list is empty.
QList<const DemoDocuments::Material *> DemoDocuments::pick(QList<const Material *> from, int count)
{
    QList<const Material *> picked;
    while (!from.isEmpty() && picked.size() < count)
        picked << from.takeAt(bounded(0, int(from.size()) - 1));
    return picked;
}

// A delivery worth some two to twelve thousand yuan, in round numbers.
Decimal DemoDocuments::purchaseQuantity(const Material &material)
{
    // The price is taken as 10 when the list price is not positive, so the division below always
    // has a positive divisor.
    const Decimal price = material.listPrice.signum() > 0 ? material.listPrice : Decimal(10);
    const int budget = bounded(2, 12) * 1000;
    int quantity = std::max(1, wholeUnits(Decimal(budget) / price));
    // The step rounds down to round numbers; for example, a budget of 6000 at a price of 45 gives
    // 133, which becomes 130 with a step of 10. The clamp keeps the result between 1 and 20000.
    const int step = quantity > 1000 ? 100 : quantity > 100 ? 10 : quantity > 20 ? 5 : 1;
    quantity = std::clamp(quantity / step * step, 1, 20000);
    return Decimal(quantity);
}

// Between low and high percent of what is there, in whole units, at least one.
Decimal DemoDocuments::portion(const Decimal &available, int lowPercent, int highPercent)
{
    // For example, 37 available at 12 percent gives 37×12/100=4. With 3 available at 5 percent the
    // result would be 0, and the clamp lifts it to 1.
    const int whole = wholeUnits(available);
    const int part = whole * bounded(lowPercent, highPercent) / 100;
    return Decimal(std::clamp(part, 1, std::max(1, whole)));
}

bool DemoDocuments::chance(int percent)
{
    // A percent of 0 never succeeds and 100 always does.
    return bounded(1, 100) <= percent;
}

QString DemoDocuments::oneOf(const QStringList &codes)
{
    // The list must not be empty.
    return codes.at(bounded(0, int(codes.size()) - 1));
}

int DemoDocuments::bounded(int low, int high)
{
    // Both ends are included, because QRandomGenerator::bounded(n) returns 0 to n−1; for example,
    // bounded(2, 4) draws from 0 to 2 and adds 2. high must not be below low.
    return low + int(m_random.bounded(quint32(high - low + 1)));
}
