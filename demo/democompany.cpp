/*
 * Fills an empty company database with a demo furniture maker: a material tree, four warehouses,
 * the types and shelves of DemoTypesAndShelves, departments with workshops, staff, suppliers,
 * customers and two login users with their grants. create() runs every step inside one
 * TransactionGuard, and addGroup and addRecord turn any record a store refuses into a
 * DatabaseError, so one failure leaves none of the demo behind. Prices are small formulas in fen
 * passed through spread(), which, like the phone, account, tax-number and address helpers, draws
 * from m_random seeded by the constructor. Material codes come from nextCode() and its per-group
 * counters in m_lastChild; every other code is written out in the lists. m_summary counts what was
 * written and is returned by create().
 */
#include "demo/democompany.h"

#include "demo/demotypesandshelves.h"

#include "admin/grantstore.h"
#include "admin/useradminstore.h"
#include "data/databaseerror.h"
#include "data/sqlexec.h"
#include "data/transactionguard.h"
#include "masterdata/masterrecordstore.h"

#include <QSet>

namespace {

// Costing method names written to each material's fcbsf column: moving average for most materials,
// first in first out for the paints and some of their auxiliaries, and the monthly weighted
// average for every packing material.
const QString MovingAverage = QStringLiteral("移动加权平均法");
const QString FirstInFirstOut = QStringLiteral("先进先出法");
const QString MonthlyAverage = QStringLiteral("全月一次加权平均法");

// Material type names written to fxmlx; Packaging appears only in the packing list and Goods only
// in the bought-in goods under group 04.
const QString RawMaterial = QStringLiteral("原材料");
const QString SemiFinished = QStringLiteral("半成品");
const QString Finished = QStringLiteral("产成品");
const QString Goods = QStringLiteral("商品");
const QString Packaging = QStringLiteral("包装物");

// What a user of the demo may do: the numbers of the permission catalogue.
bool clerkMayUse(int id)
{
    // Single permission numbers granted as they are; none of them falls inside the document range
    // handled below.
    static const QSet<int> masterData{101, 102, 104, 105, 111, 121, 131, 141, 151, 161, 351, 352, 33711, 33721};
    if (masterData.contains(id))
        return true;
    // Documents 30x1 to 30x9: look up, change, add and print; neither delete nor audit.
    if (id >= 3010 && id < 3100) {
        // The last digit is the action: 3021 gives 1 and is allowed, 3023 gives 3 and is refused.
        // A multiple of ten such as 3020 gives 0 and is refused here, yet createUsers still grants
        // it when it is the parent of an allowed entry.
        const int action = id % 10;
        return action == 1 || action == 2 || action == 4 || action == 7;
    }
    return false;
}

// Where a partner sits: its telephone area code, postcode and the region code
// that starts its tax number.
struct City
{
    QString name;
    QString areaCode;
    QString postcode;
    // taxNumber puts "91" before these six characters and then draws until 18, so each tax number
    // gets ten drawn characters.
    QString regionCode;
};

// Prices are worked out in fen from what the goods are made of.
int percentOf(int fen, int percent)
{
    // Widens to 64 bits before multiplying, then truncates toward zero: percentOf(2400, 135) is
    // 3240 and percentOf(199, 50) is 99.
    return int(qint64(fen) * percent / 100);
}

// A board of width × height millimetres at a price per square metre.
int areaFen(int widthMm, int heightMm, int fenPerSquareMetre)
{
    // Square millimetres times fen per square metre over a million, truncated: 1220 × 2440 =
    // 2976800 mm² at 9000 fen gives 26791 fen. The cartons pass their whole surface as the width
    // and 1 as the height.
    return int(qint64(widthMm) * heightMm * fenPerSquareMetre / 1000000);
}

// A table: its top at a price per square metre, and the frame.
int tableFen(int lengthMm, int widthMm, int fenPerSquareMetre, int frameFen)
{
    // tableFen(1200, 600, 50000, 40000) is 720000 mm² × 50000 / 1000000 = 36000 for the top, plus
    // 40000 for the frame, so 76000 fen.
    return areaFen(lengthMm, widthMm, fenPerSquareMetre) + frameFen;
}

// A panel cabinet sells by the board it takes: two sides, top and bottom,
// the back and, with doors, the front once more.
int cabinetFen(int widthMm, int depthMm, int heightMm, bool doors)
{
    // Board is charged at 26000 fen per square metre. For 900 × 400 × 1800 with doors: 1440000 for
    // the sides, 720000 for top and bottom and 3240000 for back and front, 5400000 mm² in all, so
    // 140400 fen.
    const qint64 squareMillimetres = 2 * qint64(depthMm) * heightMm + 2 * qint64(widthMm) * depthMm
                                     + qint64(widthMm) * heightMm * (doors ? 2 : 1);
    return int(squareMillimetres * 26000 / 1000000);
}

// Has the same bool(int) signature as clerkMayUse, so that createUsers can choose between the two
// with one conditional expression.
bool supervisorMayUse(int id)
{
    // Everything but the user rights and clearing the data.
    return id != 810 && id != 850;
}

} // namespace

// The lists below build materials by brace initialisation in the order of these fields, so a new
// field goes at the end or every list shifts; withBarcode and note are the ones that may be left
// out.
struct DemoCompany::Material
{
    QString name;
    QString sizeAndModel; // fgg, 规格型号
    QString unit;
    QString type;
    QString costing;
    int priceFen = 0; // the list price, already spread
    // A value of zero or below, as with maximum here, leaves the fmax or fmin column null in
    // addMaterial.
    int maximum = 0;
    int minimum = 0;
    QString origin;
    // Only the finished models and the bought-in goods set it; each material that does takes the
    // next barcode number.
    bool withBarcode = false;
    QString note{};
};

// The seed decides every random draw below: price spreads, phone and mobile numbers, street
// numbers, bank accounts and tax numbers.
DemoCompany::DemoCompany(QSqlDatabase db, quint32 seed)
    : m_db(db)
    , m_random(seed)
{
}

// createUsers gives the clerk's rights only to the user whose code is "clerk" and the supervisor's
// rights to every other user listed here, so changing a code here changes which rights that user
// gets.
QList<DemoCompany::DemoUser> DemoCompany::users()
{
    return {
        {QStringLiteral("clerk"), QStringLiteral("王丽"), QStringLiteral("clerk"),
         QStringLiteral("仓管员：查看基础资料，增改物料，录入、修改和打印单据，查看库存；不能删除、审核，不能管理用户")},
        {QStringLiteral("supervisor"), QStringLiteral("陈志强"), QStringLiteral("supervisor"),
         QStringLiteral("仓库主管：除用户权限和数据清空以外的全部功能")},
    };
}

DemoCompany::Summary DemoCompany::create()
{
    // Every store below writes through m_db inside this guard; a throw before commit() rolls all
    // of it back when the guard goes out of scope.
    TransactionGuard transaction(m_db);
    // One row in ta_Item is enough to stop, before anything is written.
    if (Sql::exists(m_db, QStringLiteral("SELECT 1 FROM ta_Item")))
        throw DatabaseError(QStringLiteral("该账套已有基础资料，没有写入演示数据。"));
    // Reset so that the returned counts cover this run only.
    m_summary = Summary();
    // These steps draw from m_random one after another, so moving a step changes which generated
    // numbers and prices each record receives.
    createMaterials();
    createWarehouses();
    DemoTypesAndShelves::create(m_db);
    createDepartments();
    createStaff();
    createSuppliers();
    createCustomers();
    createUsers();
    transaction.commit();
    return m_summary;
}

// Groups carry no detail columns. A refusal becomes a DatabaseError naming the code, the name and
// the store's message, which ends create(). Only groups of a store with class id 6, the one
// createMaterials opens, count as material groups; the groups of suppliers, customers and
// departments are not counted.
int DemoCompany::addGroup(MasterRecordStore &store, const QString &code, const QString &name)
{
    const MasterSaveResult result = store.addGroup(MasterRecordEntry{code, name, {}});
    if (!result.saved)
        throw DatabaseError(QStringLiteral("演示数据没有写入：%1 %2：%3").arg(code, name, result.message));
    if (store.classId() == 6)
        ++m_summary.materialGroups;
    return result.itemId;
}

// The column and value pairs become the entry's detail; the caller's code and name are used as
// given, and the new item's id is returned.
int DemoCompany::addRecord(MasterRecordStore &store, const QString &code, const QString &name,
                           const QList<QPair<QString, QVariant>> &detail)
{
    MasterRecordEntry entry{code, name, {}};
    for (const auto &[column, value] : detail)
        entry.detail.insert(column, value);
    const MasterSaveResult result = store.addRecord(entry);
    if (!result.saved)
        throw DatabaseError(QStringLiteral("演示数据没有写入：%1 %2：%3").arg(code, name, result.message));
    return result.itemId;
}

QString DemoCompany::nextCode(const QString &group)
{
    const int number = ++m_lastChild[group];
    return QStringLiteral("%1.%2").arg(group).arg(number, 3, 10, QLatin1Char('0'));
}

// With fen 7440 and a draw of 5, percent is 2 and fen grows by 148 to 7588, then loses its last
// digit to 7580. With 140400 and a draw of 0, percent is -3: 140400 less 4212 is 136188, rounded
// down to 136100.
int DemoCompany::spread(int fen)
{
    // Up to 3% either way, then rounded as price lists are: whole jiao above
    // ten yuan, whole yuan above a thousand.
    const int percent = int(m_random.bounded(7u)) - 3;
    // Integer division truncates toward zero, so prices below 34 fen never move: 33 × 3 / 100 is
    // 0.
    fen += fen * percent / 100;
    // The rounding only ever cuts: 7588 becomes 7580, never 7590.
    if (fen >= 100000)
        fen -= fen % 100;
    else if (fen >= 1000)
        fen -= fen % 10;
    // Keeps every price at least one fen, so priceText never sees zero or a negative value from
    // here.
    return qMax(1, fen);
}

// Fen written as yuan with two decimals: 7580 gives "75.80" and 5 gives "0.05".
QString DemoCompany::priceText(int fen)
{
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

QString DemoCompany::phone(const QString &areaCode)
{
    // bounded(19999999u) draws 0 to 19999998, so the local number runs from 80000000 to 99999998
    // and always has eight digits after the area code and the dash.
    return QStringLiteral("%1-%2").arg(areaCode).arg(80000000 + m_random.bounded(19999999u));
}

QString DemoCompany::mobile()
{
    static const QStringList prefixes{QStringLiteral("138"), QStringLiteral("139"), QStringLiteral("135"),
                                      QStringLiteral("186"), QStringLiteral("137"), QStringLiteral("189")};
    // Three-digit prefix plus eight digits from 00000000 to 99999999, zero-padded, so every mobile
    // number has 11 digits; each call draws twice.
    return prefixes.at(int(m_random.bounded(quint32(prefixes.size()))))
        + QStringLiteral("%1").arg(m_random.bounded(100000000u), 8, 10, QLatin1Char('0'));
}

QString DemoCompany::bankAccount()
{
    // Draws all 19 digits and then overwrites the first with 6, so every account still costs 19
    // draws and always starts with 6.
    QString digits;
    for (int i = 0; i < 19; ++i)
        digits += QChar(u'0' + int(m_random.bounded(10u)));
    digits[0] = u'6';
    return digits;
}

QString DemoCompany::taxNumber(const QString &regionCode)
{
    // Characters are drawn from this alphabet of 31 until the number reaches 18 characters; with a
    // six-character region code that is ten draws.
    static const QString characters = QStringLiteral("0123456789ABCDEFGHJKLMNPQRTUWXY");
    QString number = QStringLiteral("91") + regionCode;
    while (number.size() < 18)
        number += characters.at(int(m_random.bounded(quint32(characters.size()))));
    return number;
}

QString DemoCompany::barcode()
{
    // EAN-13 of the company prefix 6923418 with its check digit.
    const QString body = QStringLiteral("6923418%1").arg(++m_barcodes, 5, 10, QLatin1Char('0'));
    // The counter is incremented first and padded to five digits, giving a 12-digit body; once it
    // passes 99999 the body grows to 13 digits. Weights run 1, 3, 1, 3 from the first digit: with
    // the counter at 1 the body 692341800001 sums to 62, so the check digit is (10 - 2) % 10 = 8.
    int sum = 0;
    for (int i = 0; i < body.size(); ++i)
        sum += body.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a remainder of 0 into the check digit 0 instead of 10.
    return body + QString::number((10 - sum % 10) % 10);
}

// Each call takes the next code under `group` and, when withBarcode is set, the next barcode; the
// price goes in as yuan text and the limits as decimal text.
void DemoCompany::addMaterial(MasterRecordStore &store, const QString &group, const Material &material)
{
    addRecord(store, nextCode(group), material.name,
              {{QStringLiteral("fgg"), material.sizeAndModel},
               {QStringLiteral("fdw"), material.unit},
               {QStringLiteral("fxmlx"), material.type},
               {QStringLiteral("fcbsf"), material.costing},
               {QStringLiteral("LSPrice"), priceText(material.priceFen)},
               {QStringLiteral("fmax"), material.maximum > 0 ? QVariant(QString::number(material.maximum)) : QVariant()},
               {QStringLiteral("fmin"), material.minimum > 0 ? QVariant(QString::number(material.minimum)) : QVariant()},
               {QStringLiteral("ftxm"), material.withBarcode ? barcode() : QString()},
               {QStringLiteral("fcd"), material.origin},
               {QStringLiteral("fbz"), material.note}});
    // Counted only after the store has saved it, since addRecord throws otherwise.
    ++m_summary.materials;
}

// One store, with class id 6 and table ta_lb_wl, receives all materials and their groups.
void DemoCompany::createMaterials()
{
    MasterRecordStore store(m_db, 6, QStringLiteral("ta_lb_wl"));
    // Runs first: it adds group 01, whose code the 01.xx groups of the next two steps extend.
    createBoards(store);
    createHardware(store);
    createPaintsAndSundries(store);
    createParts(store);
    createProducts(store);
}

void DemoCompany::createBoards(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("01"), RawMaterial);
    addGroup(store, QStringLiteral("01.01"), QStringLiteral("板材"));

    // Sheets of 1220×2440: the thicker, the dearer; E0 glue and a dense core cost more.
    addGroup(store, QStringLiteral("01.01.01"), QStringLiteral("多层板"));
    // Thickness outer, grade inner, so 3 mm E0 gets .001 and 3 mm E1 gets .002; twelve sheets in
    // all. A 12 mm E0 sheet starts at 2400 + 12 × 420 + 1500 = 8940 fen before spread, the E1
    // sheet at 7440.
    for (const int thickness : {3, 5, 9, 12, 15, 18}) {
        for (const auto &[grade, premium] : QList<QPair<QString, int>>{{QStringLiteral("E0级"), 1500}, {QStringLiteral("E1级"), 0}}) {
            addMaterial(store, QStringLiteral("01.01.01"),
                        {QStringLiteral("多层板%1厘%2").arg(thickness).arg(grade),
                         QStringLiteral("1220×2440×%1mm 杨木芯").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, spread(2400 + thickness * 420 + premium), 600, 80, QStringLiteral("山东临沂")});
        }
    }

    addGroup(store, QStringLiteral("01.01.02"), QStringLiteral("密度板"));
    // Two kinds by seven thicknesses give 14 boards; percentOf adds the premium, so 25 mm high
    // density is (1800 + 8250) × 135 / 100 = 13567 fen before spread.
    for (const auto &[kind, premiumPercent] : QList<QPair<QString, int>>{{QStringLiteral("中纤板"), 0}, {QStringLiteral("高密度板"), 35}}) {
        for (const int thickness : {3, 5, 9, 12, 15, 18, 25}) {
            addMaterial(store, QStringLiteral("01.01.02"),
                        {QStringLiteral("%1%2厘").arg(kind).arg(thickness), QStringLiteral("1220×2440×%1mm").arg(thickness),
                         QStringLiteral("张"), RawMaterial, MovingAverage,
                         spread(percentOf(1800 + thickness * 330, 100 + premiumPercent)), 500, 60, QStringLiteral("广东清远")});
        }
    }

    addGroup(store, QStringLiteral("01.01.03"), QStringLiteral("刨花板"));
    // Four thicknesses by three faces give 12 boards; 18 mm with a 6% face is (6800 + 5400) × 106
    // / 100 = 12932 fen before spread.
    for (const int thickness : {9, 16, 18, 25}) {
        for (const auto &[face, premiumPercent] : QList<QPair<QString, int>>{
                 {QStringLiteral("暖白"), 0}, {QStringLiteral("胡桃木纹"), 6}, {QStringLiteral("白橡木纹"), 6}}) {
            addMaterial(store, QStringLiteral("01.01.03"),
                        {QStringLiteral("三聚氰胺刨花板%1厘（%2）").arg(thickness).arg(face),
                         QStringLiteral("1220×2440×%1mm 双饰面").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, spread(percentOf(6800 + thickness * 300, 100 + premiumPercent)), 400, 50,
                         QStringLiteral("广东佛山")});
        }
    }

    // Solid wood by the sheet of 25mm, in proportion to the thickness.
    addGroup(store, QStringLiteral("01.01.04"), QStringLiteral("实木板"));
    const QList<QPair<QString, int>> woods{{QStringLiteral("白橡木"), 36000}, {QStringLiteral("黑胡桃木"), 68000},
                                           {QStringLiteral("樱桃木"), 52000}, {QStringLiteral("白蜡木"), 30000},
                                           {QStringLiteral("北美松木"), 12000}, {QStringLiteral("榉木"), 26000}};
    // base is the 25 mm price, multiplied by the thickness before dividing by 25: 30 mm of the
    // 68000 wood gives 81600, 20 mm of the 12000 wood 9600.
    for (const auto &[wood, base] : woods) {
        for (const int thickness : {20, 25, 30}) {
            addMaterial(store, QStringLiteral("01.01.04"),
                        {QStringLiteral("%1直拼板%2mm").arg(wood).arg(thickness),
                         QStringLiteral("1220×2440×%1mm AB级").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, spread(base * thickness / 25), 120, 10, QStringLiteral("江苏邳州")});
        }
    }
}

void DemoCompany::createHardware(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("01.02"), QStringLiteral("五金件"));

    addGroup(store, QStringLiteral("01.02.01"), QStringLiteral("铰链"));
    // Each arm adds a quick-fit hinge and then a damped one, so the two kinds alternate in code
    // order.
    for (const QString &arm : {QStringLiteral("直臂"), QStringLiteral("中弯"), QStringLiteral("大弯")}) {
        addMaterial(store, QStringLiteral("01.02.01"),
                    {QStringLiteral("快装铰链（%1）").arg(arm), QStringLiteral("35mm杯 冷轧钢"), QStringLiteral("个"), RawMaterial,
                     MovingAverage, spread(220), 5000, 800, QStringLiteral("广东揭阳")});
        addMaterial(store, QStringLiteral("01.02.01"),
                    {QStringLiteral("液压阻尼铰链（%1）").arg(arm), QStringLiteral("35mm杯 一段力"), QStringLiteral("个"),
                     RawMaterial, MovingAverage, spread(650), 4000, 600, QStringLiteral("广东揭阳")});
    }
    addMaterial(store, QStringLiteral("01.02.01"),
                {QStringLiteral("玻璃门铰链"), QStringLiteral("26mm杯 免开孔"), QStringLiteral("个"), RawMaterial, MovingAverage,
                 spread(750), 1000, 100, QStringLiteral("广东揭阳")});
    // withBarcode is given as false only because the note that follows it is positional.
    addMaterial(store, QStringLiteral("01.02.01"),
                {QStringLiteral("折叠门铰链"), QStringLiteral("165度 阻尼"), QStringLiteral("个"), RawMaterial, MovingAverage,
                 spread(1650), 600, 50, QStringLiteral("德国进口"), false, QStringLiteral("进口件，订货周期约30天")});

    addGroup(store, QStringLiteral("01.02.02"), QStringLiteral("滑轨"));
    // Three-section slides cost 900 plus 3 fen per millimetre, so 400 mm starts at 2100; the
    // concealed ones below cost 3200 plus 8 per millimetre, so 500 mm starts at 7200.
    for (const int length : {250, 300, 350, 400, 450, 500}) {
        addMaterial(store, QStringLiteral("01.02.02"),
                    {QStringLiteral("三节钢珠滑轨%1mm").arg(length), QStringLiteral("%1mm 45宽 镀锌").arg(length),
                     QStringLiteral("套"), RawMaterial, MovingAverage, spread(900 + length * 3), 1500, 200,
                     QStringLiteral("广东揭阳")});
    }
    for (const int length : {300, 350, 400, 450, 500}) {
        addMaterial(store, QStringLiteral("01.02.02"),
                    {QStringLiteral("隐藏式阻尼滑轨%1mm").arg(length), QStringLiteral("%1mm 全拉出 带缓冲").arg(length),
                     QStringLiteral("套"), RawMaterial, MovingAverage, spread(3200 + length * 8), 800, 100,
                     QStringLiteral("广东中山")});
    }

    addGroup(store, QStringLiteral("01.02.03"), QStringLiteral("拉手"));
    const QList<QPair<QString, int>> handles{{QStringLiteral("一字铝合金拉手"), 450}, {QStringLiteral("隐形嵌入拉手"), 680},
                                             {QStringLiteral("锌合金拉手"), 820}, {QStringLiteral("黄铜拉手"), 1850}};
    for (const auto &[handle, base] : handles) {
        // base plus 2.5 fen per millimetre of hole distance, the halving applied after the
        // multiplication: 128 mm on the 820 base gives 820 + 320 = 1140 fen.
        for (const int holes : {96, 128, 160, 192}) {
            addMaterial(store, QStringLiteral("01.02.03"),
                        {QStringLiteral("%1%2孔距").arg(handle).arg(holes), QStringLiteral("孔距%1mm").arg(holes),
                         QStringLiteral("个"), RawMaterial, MovingAverage, spread(base + holes * 5 / 2), 2000, 200,
                         QStringLiteral("浙江温州")});
        }
    }

    // A box of a thousand screws: the steel goes with the diameter squared times the length.
    addGroup(store, QStringLiteral("01.02.04"), QStringLiteral("紧固件"));
    const QList<QPair<QString, int>> screws{
        {QStringLiteral("自攻螺丝"), 100}, {QStringLiteral("木螺丝"), 110}, {QStringLiteral("沉头螺丝"), 105}};
    const QList<std::tuple<QString, int, int>> sizes{{QStringLiteral("3.5×16"), 35, 16}, {QStringLiteral("3.5×25"), 35, 25},
                                                     {QStringLiteral("4×30"), 40, 30},    {QStringLiteral("4×40"), 40, 40},
                                                     {QStringLiteral("5×50"), 50, 50}};
    for (const auto &[screw, percent] : screws) {
        for (const auto &[size, tenthsOfDiameter, length] : sizes) {
            // A 4×40 screw at 110%: 40 × 40 × 40 × 4 / 100 = 2560, plus 800 is 3360, times 110 /
            // 100 is 3696 fen a box before spread.
            const int fen = percentOf(800 + tenthsOfDiameter * tenthsOfDiameter * length * 4 / 100, percent);
            addMaterial(store, QStringLiteral("01.02.04"),
                        {QStringLiteral("%1 %2").arg(screw, size), QStringLiteral("%1mm 1000个/盒").arg(size),
                         QStringLiteral("盒"), RawMaterial, MovingAverage, spread(fen), 300, 30, QStringLiteral("河北邯郸")});
        }
    }
    // spread() runs as each list is built, so all its draws come before any code or barcode of
    // that list is taken.
    const QList<Material> connectors{
        {QStringLiteral("三合一连接件"), QStringLiteral("偏心轮15mm＋螺杆＋预埋"), QStringLiteral("套"), RawMaterial, MovingAverage,
         spread(45), 20000, 3000, QStringLiteral("广东揭阳")},
        {QStringLiteral("二合一连接件"), QStringLiteral("偏心轮＋螺杆"), QStringLiteral("套"), RawMaterial, MovingAverage, spread(35),
         20000, 3000, QStringLiteral("广东揭阳")},
        {QStringLiteral("预埋螺母M6"), QStringLiteral("M6×13 镀锌"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(11),
         30000, 5000, QStringLiteral("河北邯郸")},
        {QStringLiteral("圆木榫"), QStringLiteral("8×30mm 榉木 1000个/包"), QStringLiteral("包"), RawMaterial, MovingAverage,
         spread(1000), 500, 50, QStringLiteral("山东菏泽")},
    };
    for (const Material &connector : connectors)
        addMaterial(store, QStringLiteral("01.02.04"), connector);

    addGroup(store, QStringLiteral("01.02.05"), QStringLiteral("其他五金"));
    const QList<Material> others{
        {QStringLiteral("磁性门吸"), QStringLiteral("不锈钢"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(300), 2000, 200,
         QStringLiteral("浙江温州")},
        {QStringLiteral("层板托"), QStringLiteral("5mm 镀镍"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(8), 30000, 5000,
         QStringLiteral("浙江温州")},
        {QStringLiteral("上翻门气撑"), QStringLiteral("100N"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(1050), 600, 60,
         QStringLiteral("广东中山")},
        {QStringLiteral("抽屉锁"), QStringLiteral("22mm 锌合金"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(780), 800, 80,
         QStringLiteral("浙江温州")},
        {QStringLiteral("文件柜门锁"), QStringLiteral("连杆锁 含两把钥匙"), QStringLiteral("个"), RawMaterial, MovingAverage,
         spread(1450), 500, 50, QStringLiteral("浙江温州")},
        {QStringLiteral("万向脚轮"), QStringLiteral("2寸 带刹车"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(580), 1200,
         100, QStringLiteral("广东中山")},
        {QStringLiteral("调节脚"), QStringLiteral("M8×30 尼龙底"), QStringLiteral("个"), RawMaterial, MovingAverage, spread(120), 5000,
         500, QStringLiteral("广东中山")},
        {QStringLiteral("衣通杆"), QStringLiteral("椭圆 铝合金 3米"), QStringLiteral("件"), RawMaterial, MovingAverage, spread(2500), 400,
         40, QStringLiteral("广东佛山")},
    };
    for (const Material &other : others)
        addMaterial(store, QStringLiteral("01.02.05"), other);
}

void DemoCompany::createPaintsAndSundries(MasterRecordStore &store)
{
    // Paints by the kilogram: water-based dearer than PU, white and stained dearer than clear.
    addGroup(store, QStringLiteral("01.03"), QStringLiteral("油漆涂料"));
    addGroup(store, QStringLiteral("01.03.01"), QStringLiteral("底漆"));
    const QList<QPair<QString, int>> primers{{QStringLiteral("PU透明底漆"), 2400}, {QStringLiteral("PU白底漆"), 2700},
                                             {QStringLiteral("水性透明底漆"), 3200}, {QStringLiteral("水性白底漆"), 3500}};
    // Every primer is costed first in first out and carries the same shelf-life note.
    for (const auto &[primer, fen] : primers) {
        addMaterial(store, QStringLiteral("01.03.01"),
                    {primer, QStringLiteral("20千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, spread(fen), 2000, 200,
                     QStringLiteral("广东顺德"), false, QStringLiteral("保质期12个月，先进先出")});
    }
    addGroup(store, QStringLiteral("01.03.02"), QStringLiteral("面漆"));
    // Three finishes by four colours give 12 topcoats; full matt white starts at 3600 + 300 + 400
    // = 4300 fen.
    for (const auto &[finish, finishFen] : QList<QPair<QString, int>>{
             {QStringLiteral("亮光"), 0}, {QStringLiteral("半哑光"), 150}, {QStringLiteral("全哑光"), 300}}) {
        for (const auto &[colour, colourFen] : QList<QPair<QString, int>>{{QStringLiteral("透明"), 0},
                                                                          {QStringLiteral("白色"), 400},
                                                                          {QStringLiteral("胡桃色"), 250},
                                                                          {QStringLiteral("柚木色"), 250}}) {
            addMaterial(store, QStringLiteral("01.03.02"),
                        {QStringLiteral("PU%1面漆（%2）").arg(finish, colour), QStringLiteral("20千克/桶"), QStringLiteral("千克"),
                         RawMaterial, FirstInFirstOut, spread(3600 + finishFen + colourFen), 1500, 150, QStringLiteral("广东顺德")});
        }
    }
    addGroup(store, QStringLiteral("01.03.03"), QStringLiteral("辅料"));
    const QList<Material> auxiliaries{
        {QStringLiteral("PU固化剂"), QStringLiteral("10千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, spread(3100), 800,
         80, QStringLiteral("广东顺德")},
        {QStringLiteral("PU稀释剂"), QStringLiteral("15千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, spread(1400),
         1200, 100, QStringLiteral("广东顺德")},
        {QStringLiteral("原子灰腻子"), QStringLiteral("4千克/罐"), QStringLiteral("千克"), RawMaterial, MovingAverage, spread(1800), 300,
         30, QStringLiteral("广东顺德")},
        {QStringLiteral("砂纸240目"), QStringLiteral("230×280mm 100张/包"), QStringLiteral("包"), RawMaterial, MovingAverage,
         spread(4000), 200, 20, QStringLiteral("江苏苏州")},
        {QStringLiteral("砂纸400目"), QStringLiteral("230×280mm 100张/包"), QStringLiteral("包"), RawMaterial, MovingAverage,
         spread(4300), 200, 20, QStringLiteral("江苏苏州")},
    };
    for (const Material &auxiliary : auxiliaries)
        addMaterial(store, QStringLiteral("01.03.03"), auxiliary);

    // A roll of 200 metres: the PVC goes with width times thickness; wood grain is printed on.
    addGroup(store, QStringLiteral("01.04"), QStringLiteral("封边条"));
    // Colours outermost, then thicknesses, then widths: 36 rolls. 45 mm by 2.0 mm in a grain
    // colour is (1500 + 45 × 20 × 15) × 108 / 100 = 16200 fen before spread.
    for (const auto &[colour, premiumPercent] : QList<QPair<QString, int>>{{QStringLiteral("暖白"), 0},
                                                                          {QStringLiteral("胡桃木纹"), 8},
                                                                          {QStringLiteral("白橡木纹"), 8},
                                                                          {QStringLiteral("浅灰"), 0}}) {
        for (const auto &[thickness, tenths] : QList<QPair<QString, int>>{
                 {QStringLiteral("0.8"), 8}, {QStringLiteral("1.0"), 10}, {QStringLiteral("2.0"), 20}}) {
            for (const int width : {22, 35, 45}) {
                // The second arg() call fills %2 and %3 at once, with the thickness text and the
                // colour.
                addMaterial(store, QStringLiteral("01.04"),
                            {QStringLiteral("PVC封边条%1×%2（%3）").arg(width).arg(thickness, colour),
                             QStringLiteral("%1mm×%2mm 200米/卷").arg(width).arg(thickness), QStringLiteral("卷"), RawMaterial,
                             MovingAverage, spread(percentOf(1500 + width * tenths * 15, 100 + premiumPercent)), 300, 30,
                             QStringLiteral("浙江海宁")});
            }
        }
    }

    addGroup(store, QStringLiteral("01.05"), QStringLiteral("胶粘剂"));
    const QList<Material> glues{
        {QStringLiteral("白乳胶"), QStringLiteral("18千克/桶"), QStringLiteral("千克"), RawMaterial, MovingAverage, spread(780), 1000,
         100, QStringLiteral("广东佛山")},
        {QStringLiteral("封边热熔胶（白色）"), QStringLiteral("颗粒 25千克/袋"), QStringLiteral("千克"), RawMaterial, MovingAverage,
         spread(2100), 800, 100, QStringLiteral("广东佛山")},
        {QStringLiteral("封边热熔胶（透明）"), QStringLiteral("颗粒 25千克/袋"), QStringLiteral("千克"), RawMaterial, MovingAverage,
         spread(2300), 800, 100, QStringLiteral("广东佛山")},
        {QStringLiteral("万能胶"), QStringLiteral("15千克/桶"), QStringLiteral("千克"), RawMaterial, MovingAverage, spread(1850), 300, 30,
         QStringLiteral("上海")},
        {QStringLiteral("中性玻璃胶"), QStringLiteral("300毫升/支 24支/箱"), QStringLiteral("箱"), RawMaterial, MovingAverage,
         spread(16000), 50, 5, QStringLiteral("上海")},
    };
    for (const Material &glue : glues)
        addMaterial(store, QStringLiteral("01.05"), glue);

    // Cartons by their board surface.
    addGroup(store, QStringLiteral("01.06"), QStringLiteral("包装材料"));
    // Prices the closed box's surface at 650 fen per square metre: the small 600×450×120 box has 2
    // × (270000 + 72000 + 54000) = 792000 mm², so 514 fen. It captures this because spread() draws
    // from m_random.
    const auto carton = [this](const QString &name, int length, int width, int height) {
        const int surface = 2 * (length * width + length * height + width * height);
        return Material{name,          QStringLiteral("%1×%2×%3mm").arg(length).arg(width).arg(height),
                        QStringLiteral("个"), Packaging,
                        MonthlyAverage, spread(areaFen(surface, 1, 650)),
                        3000,          300,
                        QStringLiteral("广东东莞")};
    };
    const QList<Material> packing{
        carton(QStringLiteral("五层瓦楞纸箱（小）"), 600, 450, 120),
        carton(QStringLiteral("五层瓦楞纸箱（中）"), 1000, 600, 150),
        carton(QStringLiteral("五层瓦楞纸箱（大）"), 1900, 650, 120),
        {QStringLiteral("珍珠棉2mm"), QStringLiteral("宽1米 200米/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, spread(6500), 100,
         10, QStringLiteral("广东东莞")},
        {QStringLiteral("珍珠棉10mm"), QStringLiteral("1000×2000mm 50张/包"), QStringLiteral("包"), Packaging, MonthlyAverage,
         spread(10500), 100, 10, QStringLiteral("广东东莞")},
        {QStringLiteral("缠绕膜"), QStringLiteral("50cm宽 3千克/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, spread(2500), 300,
         30, QStringLiteral("广东东莞")},
        {QStringLiteral("纸护角"), QStringLiteral("50×50×5mm 长1米"), QStringLiteral("件"), Packaging, MonthlyAverage, spread(80), 5000,
         500, QStringLiteral("广东东莞")},
        {QStringLiteral("PP打包带"), QStringLiteral("12mm 10千克/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, spread(7200), 100,
         10, QStringLiteral("广东东莞")},
        {QStringLiteral("气泡膜"), QStringLiteral("宽1.2米 50米/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, spread(5000), 120,
         12, QStringLiteral("广东东莞")},
    };
    for (const Material &pack : packing)
        addMaterial(store, QStringLiteral("01.06"), pack);

    // Glass comes cut to the sheet the furniture needs and is counted by the sheet.
    addGroup(store, QStringLiteral("01.07"), QStringLiteral("玻璃镜面"));
    const QList<std::tuple<int, int, int, int, QString>> sheets{
        {5, 600, 1600, 9000, QStringLiteral("柜门玻璃")},
        {8, 800, 1600, 13500, QStringLiteral("台面玻璃")},
    };
    // Each sheet size comes in three tints; 600×1600 at 9000 fen per square metre gives 8640 fen
    // clear and 10368 tinted.
    for (const auto &[thickness, width, height, fenPerSquareMetre, use] : sheets) {
        for (const auto &[tint, premiumPercent] : QList<QPair<QString, int>>{
                 {QStringLiteral("透明"), 0}, {QStringLiteral("茶色"), 20}, {QStringLiteral("灰色"), 20}}) {
            addMaterial(store, QStringLiteral("01.07"),
                        {QStringLiteral("%1钢化玻璃%2mm").arg(tint).arg(thickness),
                         QStringLiteral("%1×%2×%3mm 磨边").arg(width).arg(height).arg(thickness), QStringLiteral("张"),
                         RawMaterial, MovingAverage,
                         spread(percentOf(areaFen(width, height, fenPerSquareMetre), 100 + premiumPercent)), 100, 10,
                         QStringLiteral("广东佛山"), false, use + QStringLiteral("，按规格整张钢化")});
        }
    }
    // 1830 × 2440 = 4465200 mm² at 4000 fen per square metre gives 17860 fen before spread.
    addMaterial(store, QStringLiteral("01.07"),
                {QStringLiteral("银镜5mm"), QStringLiteral("1830×2440×5mm"), QStringLiteral("张"), RawMaterial, MovingAverage,
                 spread(areaFen(1830, 2440, 4000)), 60, 6, QStringLiteral("广东佛山")});
}

void DemoCompany::createParts(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("02"), SemiFinished);

    // Panels cut, edged and drilled for one cabinet: priced by their own size.
    addGroup(store, QStringLiteral("02.01"), QStringLiteral("柜体板件"));
    // doorColumns and doorRows split the front into equal door panels.
    struct Cabinet
    {
        QString name;
        int width;
        int depth;
        int height;
        int doorColumns;
        int doorRows;
    };
    const QList<Cabinet> cabinets{{QStringLiteral("二门衣柜"), 1200, 580, 2000, 2, 1},
                                  {QStringLiteral("四门文件柜"), 900, 400, 1800, 2, 2},
                                  {QStringLiteral("三门书柜"), 1200, 350, 2000, 3, 1},
                                  {QStringLiteral("矮边柜"), 800, 400, 700, 2, 1}};
    for (const Cabinet &cabinet : cabinets) {
        // Each tuple is the panel name, its two sides in mm, its thickness and its fen per square
        // metre; the thickness goes only into the size text, and the price comes from the area.
        const QList<std::tuple<QString, int, int, int, int>> panels{
            {QStringLiteral("侧板"), cabinet.depth, cabinet.height, 18, 12000},
            {QStringLiteral("顶板"), cabinet.width, cabinet.depth, 18, 12000},
            {QStringLiteral("底板"), cabinet.width, cabinet.depth, 18, 12000},
            {QStringLiteral("背板"), cabinet.width, cabinet.height, 5, 5000},
            {QStringLiteral("层板"), cabinet.width - 36, cabinet.depth - 20, 18, 12000},
            {QStringLiteral("门板"), cabinet.width / cabinet.doorColumns, cabinet.height / cabinet.doorRows, 18, 15000},
        };
        // Four cabinets by six panels give 24 parts. The four-door file cabinet's door is 900/2 ×
        // 1800/2 = 450 × 900 at 15000, so 6075 fen before spread.
        for (const auto &[panel, width, height, thickness, fenPerSquareMetre] : panels) {
            addMaterial(store, QStringLiteral("02.01"),
                        {cabinet.name + panel,
                         QStringLiteral("%1×%2×%3mm 配%4").arg(width).arg(height).arg(thickness).arg(cabinet.name),
                         QStringLiteral("件"), SemiFinished, MovingAverage, spread(areaFen(width, height, fenPerSquareMetre)), 300,
                         20, QStringLiteral("本厂")});
        }
    }

    addGroup(store, QStringLiteral("02.02"), QStringLiteral("桌椅部件"));
    // Desk tops are charged at 15000 fen per square metre: 1400 × 700 gives 14700 fen before
    // spread.
    for (const auto &[length, width] : QList<QPair<int, int>>{{1200, 600}, {1400, 700}, {1600, 800}, {1800, 900}}) {
        addMaterial(store, QStringLiteral("02.02"),
                    {QStringLiteral("办公桌面板%1×%2").arg(length).arg(width),
                     QStringLiteral("%1×%2×25mm 已封边").arg(length).arg(width), QStringLiteral("件"), SemiFinished, MovingAverage,
                     spread(areaFen(length, width, 15000)), 200, 20, QStringLiteral("本厂")});
    }
    const QList<Material> tableParts{
        {QStringLiteral("钢木桌架（方腿）"), QStringLiteral("60×30方管 喷塑黑"), QStringLiteral("套"), SemiFinished, MovingAverage,
         spread(21000), 150, 15, QStringLiteral("本厂")},
        {QStringLiteral("实木桌腿"), QStringLiteral("白橡木 70×70×720mm"), QStringLiteral("件"), SemiFinished, MovingAverage,
         spread(7800), 400, 40, QStringLiteral("本厂")},
        {QStringLiteral("餐椅座面"), QStringLiteral("白橡木 450×420mm"), QStringLiteral("件"), SemiFinished, MovingAverage, spread(6500),
         300, 30, QStringLiteral("本厂")},
        {QStringLiteral("餐椅靠背"), QStringLiteral("白橡木 弯曲成型"), QStringLiteral("件"), SemiFinished, MovingAverage, spread(7000),
         300, 30, QStringLiteral("本厂")},
        {QStringLiteral("会议桌线盒"), QStringLiteral("铝合金 带电源插座"), QStringLiteral("套"), SemiFinished, MovingAverage,
         spread(11000), 100, 10, QStringLiteral("本厂")},
    };
    for (const Material &part : tableParts)
        addMaterial(store, QStringLiteral("02.02"), part);

    addGroup(store, QStringLiteral("02.03"), QStringLiteral("抽屉组件"));
    // 8000 plus 20 fen per millimetre of width: the 500 wide drawer starts at 18000.
    for (const int width : {300, 400, 500, 600}) {
        addMaterial(store, QStringLiteral("02.03"),
                    {QStringLiteral("抽屉组件%1宽").arg(width), QStringLiteral("%1×450×150mm 含滑轨").arg(width), QStringLiteral("套"),
                     SemiFinished, MovingAverage, spread(8000 + width * 20), 200, 20, QStringLiteral("本厂")});
    }
}

// spread() is drawn once per model, so every colour gets the same price; each colour still gets
// its own code and barcode. The colour goes into the name only when there is more than one, and
// the minimum is maximum / 15 but at least 2: 80 gives 5, 20 gives 2.
void DemoCompany::addFinishedModel(MasterRecordStore &store, const QString &group, const QString &model,
                                   const QString &sizeAndModel, const QString &unit, int priceFen, const QStringList &colours,
                                   int maximum, const QString &note)
{
    // Every colour of a model sells at the model's price.
    const int fen = spread(priceFen);
    for (const QString &colour : colours) {
        addMaterial(store, group,
                    {colours.size() > 1 ? QStringLiteral("%1（%2）").arg(model, colour) : model, sizeAndModel, unit, Finished,
                     MovingAverage, fen, maximum, qMax(2, maximum / 15), QStringLiteral("本厂"), true, note});
    }
}

void DemoCompany::createProducts(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("03"), QStringLiteral("成品"));
    const QStringList officeColours{QStringLiteral("胡桃色"), QStringLiteral("白橡色")};
    const QStringList homeColours{QStringLiteral("原木色"), QStringLiteral("胡桃色")};
    // Writes width × depth × height in millimetres for the size column.
    const auto size = [](int width, int depth, int height) {
        return QStringLiteral("%1×%2×%3mm").arg(width).arg(depth).arg(height);
    };

    addGroup(store, QStringLiteral("03.01"), QStringLiteral("办公家具"));
    addGroup(store, QStringLiteral("03.01.01"), QStringLiteral("办公桌"));
    // The depth is half the length: 1600 gives 800 deep and tableFen(1600, 800, 50000, 40000) =
    // 64000 + 40000 = 104000 fen before spread.
    for (const int length : {1200, 1400, 1600, 1800}) {
        addFinishedModel(store, QStringLiteral("03.01.01"), QStringLiteral("简约办公桌%1").arg(length), size(length, length / 2, 750),
                         QStringLiteral("张"), tableFen(length, length / 2, 50000, 40000), officeColours, 80);
    }
    addGroup(store, QStringLiteral("03.01.02"), QStringLiteral("文件柜"));
    const QList<std::tuple<QString, int, int, int>> fileCabinets{{QStringLiteral("二门文件柜"), 900, 400, 1000},
                                                                 {QStringLiteral("四门文件柜"), 900, 400, 1800},
                                                                 {QStringLiteral("矮边柜"), 800, 400, 700}};
    // With doors, so the four-door model starts at the 140400 fen worked out in cabinetFen.
    for (const auto &[model, width, depth, height] : fileCabinets) {
        addFinishedModel(store, QStringLiteral("03.01.02"), model, size(width, depth, height), QStringLiteral("台"),
                         cabinetFen(width, depth, height, true), officeColours, 60);
    }
    addGroup(store, QStringLiteral("03.01.03"), QStringLiteral("会议桌"));
    for (const int length : {2400, 3000, 3600}) {
        // One colour, so the name stays bare; the colour is appended to the size text instead.
        addFinishedModel(store, QStringLiteral("03.01.03"), QStringLiteral("会议桌%1").arg(length),
                         size(length, 1200, 750) + QStringLiteral(" 胡桃色"), QStringLiteral("张"),
                         tableFen(length, 1200, 110000, 80000), {QStringLiteral("胡桃色")}, 20,
                         QStringLiteral("大件，按订单生产"));
    }
    // Workstations by the seat, each with its mobile pedestal.
    addGroup(store, QStringLiteral("03.01.04"), QStringLiteral("办公屏风工位"));
    const QList<std::tuple<QString, int, int, int>> workstations{{QStringLiteral("二人位"), 2, 2400, 600},
                                                                 {QStringLiteral("四人位"), 4, 2400, 1200},
                                                                 {QStringLiteral("六人位"), 6, 3600, 1200}};
    // 80000 plus 145000 per seat: the six-seat set starts at 950000 fen.
    for (const auto &[seats, count, width, depth] : workstations) {
        addFinishedModel(store, QStringLiteral("03.01.04"), QStringLiteral("屏风工位") + seats,
                         size(width, depth, 1100) + QStringLiteral(" 含活动柜"), QStringLiteral("套"), 80000 + count * 145000,
                         officeColours, 30);
    }

    addGroup(store, QStringLiteral("03.02"), QStringLiteral("家用家具"));
    addGroup(store, QStringLiteral("03.02.01"), QStringLiteral("衣柜"));
    const QList<std::tuple<QString, int, int>> wardrobes{{QStringLiteral("二门衣柜"), 1200, 100},
                                                         {QStringLiteral("三门衣柜"), 1800, 100},
                                                         {QStringLiteral("四门衣柜"), 2400, 100},
                                                         {QStringLiteral("推拉门衣柜"), 1800, 115}};
    // percent scales the board price: the sliding-door model is 115% of cabinetFen(1800, 580,
    // 2000, true) = 301808, so 347079 fen before spread.
    for (const auto &[model, width, percent] : wardrobes) {
        addFinishedModel(store, QStringLiteral("03.02.01"), model, size(width, 580, 2000), QStringLiteral("台"),
                         percentOf(cabinetFen(width, 580, 2000, true), percent), homeColours, 40);
    }
    addGroup(store, QStringLiteral("03.02.02"), QStringLiteral("书柜"));
    const QList<std::tuple<QString, int, int, int, bool>> bookcases{{QStringLiteral("二门书柜"), 800, 350, 2000, true},
                                                                    {QStringLiteral("三门书柜"), 1200, 350, 2000, true},
                                                                    {QStringLiteral("五层开放书架"), 800, 300, 1800, false}};
    // The open shelf has no doors, so cabinetFen counts its front area once, for the back only.
    for (const auto &[model, width, depth, height, doors] : bookcases) {
        addFinishedModel(store, QStringLiteral("03.02.02"), model, size(width, depth, height), QStringLiteral("台"),
                         cabinetFen(width, depth, height, doors), homeColours, 40);
    }
    // Solid wood tables by the top, chairs by the piece.
    addGroup(store, QStringLiteral("03.02.03"), QStringLiteral("餐桌椅"));
    // Tops at 180000 fen per square metre with a 60000 frame: 1200 × 800 gives 172800 + 60000 =
    // 232800 fen before spread.
    addFinishedModel(store, QStringLiteral("03.02.03"), QStringLiteral("四人餐桌"), size(1200, 800, 750) + QStringLiteral(" 实木"),
                     QStringLiteral("张"), tableFen(1200, 800, 180000, 60000), homeColours, 40);
    addFinishedModel(store, QStringLiteral("03.02.03"), QStringLiteral("六人餐桌"), size(1600, 900, 750) + QStringLiteral(" 实木"),
                     QStringLiteral("张"), tableFen(1600, 900, 180000, 60000), homeColours, 40);
    addFinishedModel(store, QStringLiteral("03.02.03"), QStringLiteral("实木餐椅"), size(450, 500, 900) + QStringLiteral(" 实木"),
                     QStringLiteral("件"), 68000, homeColours, 120);
    addGroup(store, QStringLiteral("03.02.04"), QStringLiteral("床头柜"));
    for (const auto &[model, drawers, height] :
         QList<std::tuple<QString, int, int>>{{QStringLiteral("单抽床头柜"), 1, 500}, {QStringLiteral("双抽床头柜"), 2, 600}}) {
        // No doors, plus 8000 fen per drawer: the two-drawer model adds 16000 to its board price.
        addFinishedModel(store, QStringLiteral("03.02.04"), model, size(480, 400, height), QStringLiteral("个"),
                         cabinetFen(480, 400, height, false) + drawers * 8000, homeColours, 40);
    }
    addGroup(store, QStringLiteral("03.02.05"), QStringLiteral("电视柜"));
    // Both widths with doors: 1800 × 400 × 500 gives 46800 fen before spread.
    for (const int width : {1800, 2200}) {
        addFinishedModel(store, QStringLiteral("03.02.05"), QStringLiteral("电视柜%1").arg(width), size(width, 400, 500),
                         QStringLiteral("台"), cabinetFen(width, 400, 500, true), homeColours, 40);
    }

    addGroup(store, QStringLiteral("04"), QStringLiteral("外购商品"));
    // Every bought-in item sets withBarcode, so each takes a barcode like the finished models.
    const QList<Material> bought{
        {QStringLiteral("人体工学办公椅"), QStringLiteral("网布 带头枕"), QStringLiteral("件"), Goods, MovingAverage, spread(78000), 60, 6,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("职员办公椅"), QStringLiteral("网布 无扶手"), QStringLiteral("件"), Goods, MovingAverage, spread(29800), 100, 10,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("会议椅"), QStringLiteral("皮面 弓形"), QStringLiteral("件"), Goods, MovingAverage, spread(36800), 100, 10,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("LED柜内灯"), QStringLiteral("12V 感应 600mm"), QStringLiteral("个"), Goods, MovingAverage, spread(5500), 200,
         20, QStringLiteral("广东中山"), true},
        {QStringLiteral("桌面插座"), QStringLiteral("两位五孔＋USB"), QStringLiteral("个"), Goods, MovingAverage, spread(7800), 150, 15,
         QStringLiteral("浙江宁波"), true},
    };
    for (const Material &goods : bought)
        addMaterial(store, QStringLiteral("04"), goods);
}

void DemoCompany::createWarehouses()
{
    // Warehouses keep the codes written in the list instead of nextCode(), and do not count as
    // material groups.
    MasterRecordStore store(m_db, 3, QStringLiteral("ta_lb_ck"));
    const QList<std::tuple<QString, QString, QString, QString, QString>> warehouses{
        {QStringLiteral("01"), QStringLiteral("原材料仓"), QStringLiteral("是"), QStringLiteral("刘建国"), QStringLiteral("厂区A栋一楼")},
        {QStringLiteral("02"), QStringLiteral("五金辅料仓"), QStringLiteral("否"), QStringLiteral("王丽"), QStringLiteral("厂区A栋二楼")},
        {QStringLiteral("03"), QStringLiteral("半成品仓"), QStringLiteral("否"), QStringLiteral("赵海涛"), QStringLiteral("厂区B栋一楼")},
        {QStringLiteral("04"), QStringLiteral("成品仓"), QStringLiteral("否"), QStringLiteral("孙志强"), QStringLiteral("厂区C栋")},
    };
    // Each warehouse draws one phone number; only the one whose locations flag equals the yes text
    // gets the shelf note.
    for (const auto &[code, name, locations, keeper, address] : warehouses) {
        addRecord(store, code, name,
                  {{QStringLiteral("Fcwgl"), locations},
                   {QStringLiteral("fckgly"), keeper},
                   {QStringLiteral("fdh"), phone(QStringLiteral("0757"))},
                   {QStringLiteral("fdz"), QStringLiteral("佛山市顺德区龙江镇工业大道88号") + address},
                   {QStringLiteral("fbz"), locations == QStringLiteral("是") ? QStringLiteral("板材按货架库位存放") : QString()}});
        ++m_summary.warehouses;
    }
}

void DemoCompany::createDepartments()
{
    // Departments keep the codes written in the list; code 04 is left out here because it becomes
    // the group below.
    MasterRecordStore store(m_db, 2, QStringLiteral("ta_lb_bm"));
    const QList<std::tuple<QString, QString, QString>> departments{
        {QStringLiteral("01"), QStringLiteral("总经办"), QStringLiteral("黄志明")},
        {QStringLiteral("02"), QStringLiteral("采购部"), QStringLiteral("何丽娟")},
        {QStringLiteral("03"), QStringLiteral("销售部"), QStringLiteral("梁国栋")},
        {QStringLiteral("05"), QStringLiteral("仓储部"), QStringLiteral("陈志强")},
        {QStringLiteral("06"), QStringLiteral("财务部"), QStringLiteral("林美华")},
        {QStringLiteral("07"), QStringLiteral("品质部"), QStringLiteral("周建华")},
    };
    for (const auto &[code, name, head] : departments) {
        addRecord(store, code, name, {{QStringLiteral("ffzr"), head}, {QStringLiteral("fdh"), phone(QStringLiteral("0757"))}});
        ++m_summary.departments;
    }
    // The group itself is not counted; only the six departments above and the four workshops below
    // are, ten in all.
    addGroup(store, QStringLiteral("04"), QStringLiteral("生产部"));
    const QList<std::tuple<QString, QString, QString>> workshops{
        {QStringLiteral("04.01"), QStringLiteral("开料车间"), QStringLiteral("罗永强")},
        {QStringLiteral("04.02"), QStringLiteral("封边车间"), QStringLiteral("吴小燕")},
        {QStringLiteral("04.03"), QStringLiteral("油漆车间"), QStringLiteral("郑伟")},
        {QStringLiteral("04.04"), QStringLiteral("装配车间"), QStringLiteral("谢家豪")},
    };
    for (const auto &[code, name, head] : workshops) {
        addRecord(store, code, name, {{QStringLiteral("ffzr"), head}, {QStringLiteral("fdh"), phone(QStringLiteral("0757"))}});
        ++m_summary.departments;
    }
}

void DemoCompany::createStaff()
{
    // Staff codes run 001 to 017 in list order, each with a drawn mobile number.
    MasterRecordStore store(m_db, 1, QStringLiteral("ta_lb_zy"));
    const QList<std::tuple<QString, QString, QString, QString>> staff{
        {QStringLiteral("黄志明"), QStringLiteral("男"), QStringLiteral("总经办"), QStringLiteral("总经理")},
        {QStringLiteral("何丽娟"), QStringLiteral("女"), QStringLiteral("采购部"), QStringLiteral("采购经理")},
        {QStringLiteral("马晓东"), QStringLiteral("男"), QStringLiteral("采购部"), QStringLiteral("采购员")},
        {QStringLiteral("梁国栋"), QStringLiteral("男"), QStringLiteral("销售部"), QStringLiteral("销售经理")},
        {QStringLiteral("杨雪"), QStringLiteral("女"), QStringLiteral("销售部"), QStringLiteral("业务员")},
        {QStringLiteral("邓浩"), QStringLiteral("男"), QStringLiteral("销售部"), QStringLiteral("业务员")},
        {QStringLiteral("陈志强"), QStringLiteral("男"), QStringLiteral("仓储部"), QStringLiteral("仓库主管")},
        {QStringLiteral("王丽"), QStringLiteral("女"), QStringLiteral("仓储部"), QStringLiteral("仓管员")},
        {QStringLiteral("刘建国"), QStringLiteral("男"), QStringLiteral("仓储部"), QStringLiteral("仓管员")},
        {QStringLiteral("林美华"), QStringLiteral("女"), QStringLiteral("财务部"), QStringLiteral("会计")},
        {QStringLiteral("罗永强"), QStringLiteral("男"), QStringLiteral("开料车间"), QStringLiteral("车间主任")},
        {QStringLiteral("吴小燕"), QStringLiteral("女"), QStringLiteral("封边车间"), QStringLiteral("车间主任")},
        {QStringLiteral("郑伟"), QStringLiteral("男"), QStringLiteral("油漆车间"), QStringLiteral("车间主任")},
        {QStringLiteral("谢家豪"), QStringLiteral("男"), QStringLiteral("装配车间"), QStringLiteral("车间主任")},
        {QStringLiteral("周建华"), QStringLiteral("男"), QStringLiteral("品质部"), QStringLiteral("质检员")},
        {QStringLiteral("赵海涛"), QStringLiteral("男"), QStringLiteral("仓储部"), QStringLiteral("仓管员")},
        {QStringLiteral("孙志强"), QStringLiteral("男"), QStringLiteral("仓储部"), QStringLiteral("仓管员")},
    };
    int number = 0;
    // The department is stored as its name, the same text createDepartments wrote for that
    // department or workshop.
    for (const auto &[name, sex, department, post] : staff) {
        addRecord(store, QStringLiteral("%1").arg(++number, 3, 10, QLatin1Char('0')), name,
                  {{QStringLiteral("fxb"), sex},
                   {QStringLiteral("fbm"), department},
                   {QStringLiteral("fzw"), post},
                   {QStringLiteral("fdh"), mobile()}});
        ++m_summary.staff;
    }
}

void DemoCompany::createSuppliers()
{
    const City linyi{QStringLiteral("临沂"), QStringLiteral("0539"), QStringLiteral("276000"), QStringLiteral("371300")};
    const City qingyuan{QStringLiteral("清远"), QStringLiteral("0763"), QStringLiteral("511500"), QStringLiteral("441800")};
    const City foshan{QStringLiteral("佛山"), QStringLiteral("0757"), QStringLiteral("528200"), QStringLiteral("440600")};
    const City pizhou{QStringLiteral("邳州"), QStringLiteral("0516"), QStringLiteral("221300"), QStringLiteral("320382")};
    const City jieyang{QStringLiteral("揭阳"), QStringLiteral("0663"), QStringLiteral("522000"), QStringLiteral("445200")};
    const City zhongshan{QStringLiteral("中山"), QStringLiteral("0760"), QStringLiteral("528400"), QStringLiteral("442000")};
    const City wenzhou{QStringLiteral("温州"), QStringLiteral("0577"), QStringLiteral("325000"), QStringLiteral("330300")};
    const City shanghai{QStringLiteral("上海"), QStringLiteral("021"), QStringLiteral("200000"), QStringLiteral("310000")};
    const City dongguan{QStringLiteral("东莞"), QStringLiteral("0769"), QStringLiteral("523000"), QStringLiteral("441900")};
    const City haining{QStringLiteral("海宁"), QStringLiteral("0573"), QStringLiteral("314400"), QStringLiteral("330481")};

    // Four groups with 4, 3, 2 and 3 companies give 12 suppliers; one City may serve several of
    // them.
    MasterRecordStore store(m_db, 4, QStringLiteral("ta_lb_gys"));
    const QList<std::tuple<QString, QString, QList<QPair<QString, City>>>> groups{
        {QStringLiteral("01"), QStringLiteral("板材供应商"),
         {{QStringLiteral("临沂华森木业有限公司"), linyi},
          {QStringLiteral("清远市绿源板业有限公司"), qingyuan},
          {QStringLiteral("佛山市南海区大自然饰面板厂"), foshan},
          {QStringLiteral("邳州市恒达木业有限公司"), pizhou}}},
        {QStringLiteral("02"), QStringLiteral("五金供应商"),
         {{QStringLiteral("揭阳市东盛五金制品有限公司"), jieyang},
          {QStringLiteral("中山市古镇精工五金厂"), zhongshan},
          {QStringLiteral("温州市瓯海凯达五金有限公司"), wenzhou}}},
        {QStringLiteral("03"), QStringLiteral("油漆涂料供应商"),
         {{QStringLiteral("佛山市顺德区华彩涂料有限公司"), foshan}, {QStringLiteral("上海申光化工有限公司"), shanghai}}},
        {QStringLiteral("04"), QStringLiteral("辅料包装供应商"),
         {{QStringLiteral("东莞市永利纸品包装有限公司"), dongguan},
          {QStringLiteral("东莞市塘厦安达泡棉制品厂"), dongguan},
          {QStringLiteral("海宁市宏达塑胶封边条厂"), haining}}},
    };
    const QStringList contacts{QStringLiteral("张先生"), QStringLiteral("李经理"), QStringLiteral("陈小姐"), QStringLiteral("刘总"),
                               QStringLiteral("黄先生"), QStringLiteral("吴经理")};
    const QStringList banks{QStringLiteral("中国工商银行"), QStringLiteral("中国建设银行"), QStringLiteral("中国农业银行"),
                            QStringLiteral("招商银行")};
    // person runs across all groups, so contacts and banks cycle over the whole list: the seventh
    // supplier gets the first contact again and the fifth the first bank.
    int person = 0;
    for (const auto &[code, name, companies] : groups) {
        addGroup(store, code, name);
        int number = 0;
        for (const auto &[company, city] : companies) {
            // A braced list is evaluated left to right, so each supplier draws two phone numbers,
            // a street number from 10 to 189, an account and a tax number in that order.
            addRecord(store, QStringLiteral("%1.%2").arg(code).arg(++number, 3, 10, QLatin1Char('0')), company,
                      {{QStringLiteral("flxr"), contacts.at(person % contacts.size())},
                       {QStringLiteral("fdh"), phone(city.areaCode)},
                       {QStringLiteral("fcz"), phone(city.areaCode)},
                       {QStringLiteral("fdz"), city.name + QStringLiteral("市工业园区%1号").arg(10 + m_random.bounded(180u))},
                       {QStringLiteral("fyb"), city.postcode},
                       {QStringLiteral("fkhyh"), banks.at(person % banks.size()) + city.name + QStringLiteral("支行")},
                       {QStringLiteral("fyhzh"), bankAccount()},
                       {QStringLiteral("fsh"), taxNumber(city.regionCode)}});
            ++person;
            ++m_summary.suppliers;
        }
    }
}

void DemoCompany::createCustomers()
{
    // City names here carry their suffix, since the address is the city name followed directly by
    // the street.
    struct Customer
    {
        QString name;
        City city;
        QString street;  // the address after the city
        QString branch;  // the bank branch, named after its city and district
    };
    const City guangzhou{QStringLiteral("广州市"), QStringLiteral("020"), QStringLiteral("510620"), QStringLiteral("440106")};
    const City shenzhen{QStringLiteral("深圳市"), QStringLiteral("0755"), QStringLiteral("518057"), QStringLiteral("440305")};
    const City shunde{QStringLiteral("佛山市"), QStringLiteral("0757"), QStringLiteral("528315"), QStringLiteral("440606")};
    const City dongguan{QStringLiteral("东莞市"), QStringLiteral("0769"), QStringLiteral("523071"), QStringLiteral("441900")};
    const City shanghai{QStringLiteral("上海市"), QStringLiteral("021"), QStringLiteral("200233"), QStringLiteral("310104")};
    const City hangzhou{QStringLiteral("杭州市"), QStringLiteral("0571"), QStringLiteral("310012"), QStringLiteral("330106")};
    const City suzhou{QStringLiteral("苏州市"), QStringLiteral("0512"), QStringLiteral("215021"), QStringLiteral("320571")};
    const City beijing{QStringLiteral("北京市"), QStringLiteral("010"), QStringLiteral("100020"), QStringLiteral("110105")};
    const City tianjin{QStringLiteral("天津市"), QStringLiteral("022"), QStringLiteral("300041"), QStringLiteral("120101")};
    const City shijiazhuang{QStringLiteral("石家庄市"), QStringLiteral("0311"), QStringLiteral("050051"), QStringLiteral("130105")};
    const City chengdu{QStringLiteral("成都市"), QStringLiteral("028"), QStringLiteral("610021"), QStringLiteral("510104")};
    const City chongqing{QStringLiteral("重庆市"), QStringLiteral("023"), QStringLiteral("400010"), QStringLiteral("500103")};
    const City kunming{QStringLiteral("昆明市"), QStringLiteral("0871"), QStringLiteral("650051"), QStringLiteral("530103")};

    MasterRecordStore store(m_db, 5, QStringLiteral("ta_lb_kh"));
    const QList<std::tuple<QString, QString, QList<Customer>>> regions{
        {QStringLiteral("01"), QStringLiteral("华南地区"),
         {{QStringLiteral("广州市天河区美居家具城"), guangzhou, QStringLiteral("天河区黄埔大道西638号"), QStringLiteral("中国银行广州天河支行")},
          {QStringLiteral("深圳市宏图办公设备有限公司"), shenzhen, QStringLiteral("南山区科技园科苑路15号"), QStringLiteral("招商银行深圳南山支行")},
          {QStringLiteral("佛山市顺德区乐从家具商行"), shunde, QStringLiteral("顺德区乐从镇325国道家具大道18号"), QStringLiteral("中国农业银行佛山乐从支行")},
          {QStringLiteral("东莞市南城装饰工程有限公司"), dongguan, QStringLiteral("南城街道鸿福路106号"), QStringLiteral("中国建设银行东莞南城支行")}}},
        {QStringLiteral("02"), QStringLiteral("华东地区"),
         {{QStringLiteral("上海优选办公家具有限公司"), shanghai, QStringLiteral("徐汇区漕溪北路88号"), QStringLiteral("交通银行上海徐汇支行")},
          {QStringLiteral("杭州市西湖区家和家居店"), hangzhou, QStringLiteral("西湖区文三路259号"), QStringLiteral("中国工商银行杭州西湖支行")},
          {QStringLiteral("苏州工业园区博雅酒店管理有限公司"), suzhou, QStringLiteral("工业园区苏州大道东265号"), QStringLiteral("中国银行苏州工业园区支行")}}},
        {QStringLiteral("03"), QStringLiteral("华北地区"),
         {{QStringLiteral("北京市朝阳区东方办公用品有限公司"), beijing, QStringLiteral("朝阳区建国路93号"), QStringLiteral("中国工商银行北京朝阳支行")},
          {QStringLiteral("天津市和平区安居家具店"), tianjin, QStringLiteral("和平区南京路189号"), QStringLiteral("中国建设银行天津和平支行")},
          {QStringLiteral("石家庄市新华区育才教学设备有限公司"), shijiazhuang, QStringLiteral("新华区中华北大街53号"),
           QStringLiteral("河北银行石家庄新华支行")}}},
        {QStringLiteral("04"), QStringLiteral("西南地区"),
         {{QStringLiteral("成都市锦江区蓉城家居馆"), chengdu, QStringLiteral("锦江区红星路三段1号"), QStringLiteral("中国银行成都锦江支行")},
          {QStringLiteral("重庆市渝中区百盛办公家具公司"), chongqing, QStringLiteral("渝中区解放碑民族路166号"), QStringLiteral("重庆银行渝中支行")},
          {QStringLiteral("昆明市盘龙区春城家具行"), kunming, QStringLiteral("盘龙区北京路985号"), QStringLiteral("富滇银行昆明盘龙支行")}}},
    };
    const QStringList contacts{QStringLiteral("王经理"), QStringLiteral("赵先生"), QStringLiteral("孙小姐"), QStringLiteral("周总"),
                               QStringLiteral("钱女士"), QStringLiteral("郑先生"), QStringLiteral("冯经理")};
    // The contact index advances once per customer inside the lookup, so seven contacts cycle over
    // 13 customers.
    int person = 0;
    for (const auto &[code, name, customers] : regions) {
        addGroup(store, code, name);
        int number = 0;
        for (const Customer &customer : customers) {
            // The bank branch is taken as written, not built from a list of banks as for the
            // suppliers.
            addRecord(store, QStringLiteral("%1.%2").arg(code).arg(++number, 3, 10, QLatin1Char('0')), customer.name,
                      {{QStringLiteral("flxr"), contacts.at(person++ % contacts.size())},
                       {QStringLiteral("fdh"), phone(customer.city.areaCode)},
                       {QStringLiteral("fcz"), phone(customer.city.areaCode)},
                       {QStringLiteral("fdz"), customer.city.name + customer.street},
                       {QStringLiteral("fyb"), customer.city.postcode},
                       {QStringLiteral("fkhyh"), customer.branch},
                       {QStringLiteral("fyhzh"), bankAccount()},
                       {QStringLiteral("fsh"), taxNumber(customer.city.regionCode)}});
            ++m_summary.customers;
        }
    }
}

void DemoCompany::createUsers()
{
    const UserAdminStore userStore(m_db);
    const GrantStore grantStore(m_db);
    // The catalogue is read once; byId lets the parent walk below find any entry by its id.
    const QList<PermissionEntry> catalogue = grantStore.catalogue();
    QHash<int, PermissionEntry> byId;
    for (const PermissionEntry &entry : catalogue)
        byId.insert(entry.id, entry);

    for (const DemoUser &user : users()) {
        // Both are plain functions of the same signature, so the conditional yields a function
        // pointer.
        const auto mayUse = user.code == QLatin1String("clerk") ? clerkMayUse : supervisorMayUse;
        // A granted entry brings the groups above it, as the grant tree stores them.
        QSet<int> granted;
        for (const PermissionEntry &entry : catalogue) {
            if (!mayUse(entry.id))
                continue;
            // Climbs parentId from an allowed entry until 0, an id not in the catalogue, or one
            // already granted; shared parents are added once and a later walk stops where an
            // earlier one passed.
            for (int id = entry.id; id != 0 && byId.contains(id) && !granted.contains(id); id = byId.value(id).parentId)
                granted.insert(id);
        }
        QList<PermissionEntry> grants;
        // The grants keep catalogue order, not the order in which the walks found them.
        for (const PermissionEntry &entry : catalogue) {
            if (granted.contains(entry.id))
                grants << entry;
        }
        // The user is added first because replaceGrants needs the new id.
        const int id = userStore.addUser(UserDraft{user.code, user.name, user.password});
        grantStore.replaceGrants(id, user.code, grants);
        ++m_summary.users;
    }
}
