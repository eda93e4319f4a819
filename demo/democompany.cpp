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

const QString MovingAverage = QStringLiteral("移动加权平均法");
const QString FirstInFirstOut = QStringLiteral("先进先出法");
const QString MonthlyAverage = QStringLiteral("全月一次加权平均法");

const QString RawMaterial = QStringLiteral("原材料");
const QString SemiFinished = QStringLiteral("半成品");
const QString Finished = QStringLiteral("产成品");
const QString Goods = QStringLiteral("商品");
const QString Packaging = QStringLiteral("包装物");

// What a user of the demo may do: the numbers of the permission catalogue.
bool clerkMayUse(int id)
{
    static const QSet<int> masterData{101, 102, 104, 105, 111, 121, 131, 141, 151, 161, 351, 352, 33711, 33721};
    if (masterData.contains(id))
        return true;
    // Documents 30x1 to 30x9: look up, change, add and print; neither delete nor audit.
    if (id >= 3010 && id < 3100) {
        const int action = id % 10;
        return action == 1 || action == 2 || action == 4 || action == 7;
    }
    return false;
}

bool supervisorMayUse(int id)
{
    // Everything but the user rights and clearing the data.
    return id != 810 && id != 850;
}

} // namespace

struct DemoCompany::Material
{
    QString name;
    QString sizeAndModel; // fgg, 规格型号
    QString unit;
    QString type;
    QString costing;
    int priceLowFen = 0;
    int priceHighFen = 0;
    int maximum = 0;
    int minimum = 0;
    QString origin;
    bool withBarcode = false;
    QString note{};
};

DemoCompany::DemoCompany(QSqlDatabase db, quint32 seed)
    : m_db(db)
    , m_random(seed)
{
}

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
    TransactionGuard transaction(m_db);
    if (Sql::exists(m_db, QStringLiteral("SELECT 1 FROM ta_Item")))
        throw DatabaseError(QStringLiteral("该账套已有基础资料，没有写入演示数据。"));
    m_summary = Summary();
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

int DemoCompany::addGroup(MasterRecordStore &store, const QString &code, const QString &name)
{
    const MasterSaveResult result = store.addGroup(MasterRecordEntry{code, name, {}});
    if (!result.saved)
        throw DatabaseError(QStringLiteral("演示数据没有写入：%1 %2：%3").arg(code, name, result.message));
    if (store.classId() == 6)
        ++m_summary.materialGroups;
    return result.itemId;
}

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

QString DemoCompany::price(int lowFen, int highFen)
{
    // Prices end in whole jiao above ten yuan, as price lists do.
    int fen = lowFen + int(m_random.bounded(quint32(qMax(1, highFen - lowFen + 1))));
    if (fen >= 1000)
        fen -= fen % 10;
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

QString DemoCompany::phone(const QString &areaCode)
{
    return QStringLiteral("%1-%2").arg(areaCode).arg(80000000 + m_random.bounded(19999999u));
}

QString DemoCompany::mobile()
{
    static const QStringList prefixes{QStringLiteral("138"), QStringLiteral("139"), QStringLiteral("135"),
                                      QStringLiteral("186"), QStringLiteral("137"), QStringLiteral("189")};
    return prefixes.at(int(m_random.bounded(quint32(prefixes.size()))))
        + QStringLiteral("%1").arg(m_random.bounded(100000000u), 8, 10, QLatin1Char('0'));
}

QString DemoCompany::bankAccount()
{
    QString digits;
    for (int i = 0; i < 19; ++i)
        digits += QChar(u'0' + int(m_random.bounded(10u)));
    digits[0] = u'6';
    return digits;
}

QString DemoCompany::taxNumber(const QString &regionCode)
{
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
    int sum = 0;
    for (int i = 0; i < body.size(); ++i)
        sum += body.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return body + QString::number((10 - sum % 10) % 10);
}

void DemoCompany::addMaterial(MasterRecordStore &store, const QString &group, const Material &material)
{
    addRecord(store, nextCode(group), material.name,
              {{QStringLiteral("fgg"), material.sizeAndModel},
               {QStringLiteral("fdw"), material.unit},
               {QStringLiteral("fxmlx"), material.type},
               {QStringLiteral("fcbsf"), material.costing},
               {QStringLiteral("LSPrice"), price(material.priceLowFen, material.priceHighFen)},
               {QStringLiteral("fmax"), material.maximum > 0 ? QVariant(QString::number(material.maximum)) : QVariant()},
               {QStringLiteral("fmin"), material.minimum > 0 ? QVariant(QString::number(material.minimum)) : QVariant()},
               {QStringLiteral("ftxm"), material.withBarcode ? barcode() : QString()},
               {QStringLiteral("fcd"), material.origin},
               {QStringLiteral("fbz"), material.note}});
    ++m_summary.materials;
}

void DemoCompany::createMaterials()
{
    MasterRecordStore store(m_db, 6, QStringLiteral("ta_lb_wl"));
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

    addGroup(store, QStringLiteral("01.01.01"), QStringLiteral("多层板"));
    for (const int thickness : {3, 5, 9, 12, 15, 18}) {
        for (const QString &grade : {QStringLiteral("E0级"), QStringLiteral("E1级")}) {
            const int base = 2400 + thickness * 420 + (grade.startsWith(u"E0") ? 1500 : 0);
            addMaterial(store, QStringLiteral("01.01.01"),
                        {QStringLiteral("多层板%1厘%2").arg(thickness).arg(grade),
                         QStringLiteral("1220×2440×%1mm 杨木芯").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, base, base + 800, 600, 80, QStringLiteral("山东临沂")});
        }
    }

    addGroup(store, QStringLiteral("01.01.02"), QStringLiteral("密度板"));
    for (const QString &kind : {QStringLiteral("中纤板"), QStringLiteral("高密度板")}) {
        for (const int thickness : {3, 5, 9, 12, 15, 18, 25}) {
            const int base = 1800 + thickness * 330 + (kind == QLatin1String("高密度板") ? 1200 : 0);
            addMaterial(store, QStringLiteral("01.01.02"),
                        {QStringLiteral("%1%2厘").arg(kind).arg(thickness), QStringLiteral("1220×2440×%1mm").arg(thickness),
                         QStringLiteral("张"), RawMaterial, MovingAverage, base, base + 600, 500, 60, QStringLiteral("广东清远")});
        }
    }

    addGroup(store, QStringLiteral("01.01.03"), QStringLiteral("刨花板"));
    for (const int thickness : {9, 16, 18, 25}) {
        for (const QString &face : {QStringLiteral("暖白"), QStringLiteral("胡桃木纹"), QStringLiteral("白橡木纹")}) {
            const int base = 6800 + thickness * 300;
            addMaterial(store, QStringLiteral("01.01.03"),
                        {QStringLiteral("三聚氰胺刨花板%1厘（%2）").arg(thickness).arg(face),
                         QStringLiteral("1220×2440×%1mm 双饰面").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, base, base + 900, 400, 50, QStringLiteral("广东佛山")});
        }
    }

    addGroup(store, QStringLiteral("01.01.04"), QStringLiteral("实木板"));
    const QList<QPair<QString, int>> woods{{QStringLiteral("白橡木"), 36000}, {QStringLiteral("黑胡桃木"), 68000},
                                           {QStringLiteral("樱桃木"), 52000}, {QStringLiteral("白蜡木"), 30000},
                                           {QStringLiteral("北美松木"), 12000}, {QStringLiteral("榉木"), 26000}};
    for (const auto &[wood, base] : woods) {
        for (const int thickness : {20, 25, 30}) {
            const int price = base * thickness / 25;
            addMaterial(store, QStringLiteral("01.01.04"),
                        {QStringLiteral("%1直拼板%2mm").arg(wood).arg(thickness),
                         QStringLiteral("1220×2440×%1mm AB级").arg(thickness), QStringLiteral("张"), RawMaterial,
                         MovingAverage, price, price + 3000, 120, 10, QStringLiteral("江苏邳州")});
        }
    }
}

void DemoCompany::createHardware(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("01.02"), QStringLiteral("五金件"));

    addGroup(store, QStringLiteral("01.02.01"), QStringLiteral("铰链"));
    for (const QString &arm : {QStringLiteral("直臂"), QStringLiteral("中弯"), QStringLiteral("大弯")}) {
        addMaterial(store, QStringLiteral("01.02.01"),
                    {QStringLiteral("快装铰链（%1）").arg(arm), QStringLiteral("35mm杯 冷轧钢"), QStringLiteral("个"), RawMaterial,
                     MovingAverage, 180, 260, 5000, 800, QStringLiteral("广东揭阳")});
        addMaterial(store, QStringLiteral("01.02.01"),
                    {QStringLiteral("液压阻尼铰链（%1）").arg(arm), QStringLiteral("35mm杯 一段力"), QStringLiteral("个"),
                     RawMaterial, MovingAverage, 520, 760, 4000, 600, QStringLiteral("广东揭阳")});
    }
    addMaterial(store, QStringLiteral("01.02.01"),
                {QStringLiteral("玻璃门铰链"), QStringLiteral("26mm杯 免开孔"), QStringLiteral("个"), RawMaterial, MovingAverage, 650,
                 850, 1000, 100, QStringLiteral("广东揭阳")});
    addMaterial(store, QStringLiteral("01.02.01"),
                {QStringLiteral("折叠门铰链"), QStringLiteral("165度 阻尼"), QStringLiteral("个"), RawMaterial, MovingAverage, 1450,
                 1800, 600, 50, QStringLiteral("德国进口"), false, QStringLiteral("进口件，订货周期约30天")});

    addGroup(store, QStringLiteral("01.02.02"), QStringLiteral("滑轨"));
    for (const int length : {250, 300, 350, 400, 450, 500}) {
        addMaterial(store, QStringLiteral("01.02.02"),
                    {QStringLiteral("三节钢珠滑轨%1mm").arg(length), QStringLiteral("%1mm 45宽 镀锌").arg(length),
                     QStringLiteral("套"), RawMaterial, MovingAverage, 900 + length * 3, 1300 + length * 3, 1500, 200,
                     QStringLiteral("广东揭阳")});
    }
    for (const int length : {300, 350, 400, 450, 500}) {
        addMaterial(store, QStringLiteral("01.02.02"),
                    {QStringLiteral("隐藏式阻尼滑轨%1mm").arg(length), QStringLiteral("%1mm 全拉出 带缓冲").arg(length),
                     QStringLiteral("套"), RawMaterial, MovingAverage, 3200 + length * 8, 3900 + length * 8, 800, 100,
                     QStringLiteral("广东中山")});
    }

    addGroup(store, QStringLiteral("01.02.03"), QStringLiteral("拉手"));
    const QList<QPair<QString, int>> handles{{QStringLiteral("一字铝合金拉手"), 450}, {QStringLiteral("隐形嵌入拉手"), 680},
                                             {QStringLiteral("锌合金拉手"), 820}, {QStringLiteral("黄铜拉手"), 1850}};
    for (const auto &[handle, base] : handles) {
        for (const int holes : {96, 128, 160, 192}) {
            addMaterial(store, QStringLiteral("01.02.03"),
                        {QStringLiteral("%1%2孔距").arg(handle).arg(holes), QStringLiteral("孔距%1mm").arg(holes),
                         QStringLiteral("个"), RawMaterial, MovingAverage, base + holes * 2, base + holes * 3, 2000, 200,
                         QStringLiteral("浙江温州")});
        }
    }

    addGroup(store, QStringLiteral("01.02.04"), QStringLiteral("紧固件"));
    for (const QString &screw : {QStringLiteral("自攻螺丝"), QStringLiteral("木螺丝"), QStringLiteral("沉头螺丝")}) {
        for (const QString &size : {QStringLiteral("3.5×16"), QStringLiteral("3.5×25"), QStringLiteral("4×30"),
                                    QStringLiteral("4×40"), QStringLiteral("5×50")}) {
            addMaterial(store, QStringLiteral("01.02.04"),
                        {QStringLiteral("%1 %2").arg(screw, size), QStringLiteral("%1mm 1000个/盒").arg(size),
                         QStringLiteral("盒"), RawMaterial, MovingAverage, 1800, 4200, 300, 30, QStringLiteral("河北邯郸")});
        }
    }
    const QList<Material> connectors{
        {QStringLiteral("三合一连接件"), QStringLiteral("偏心轮15mm＋螺杆＋预埋"), QStringLiteral("套"), RawMaterial, MovingAverage, 35, 60,
         20000, 3000, QStringLiteral("广东揭阳")},
        {QStringLiteral("二合一连接件"), QStringLiteral("偏心轮＋螺杆"), QStringLiteral("套"), RawMaterial, MovingAverage, 25, 45, 20000,
         3000, QStringLiteral("广东揭阳")},
        {QStringLiteral("预埋螺母M6"), QStringLiteral("M6×13 镀锌"), QStringLiteral("个"), RawMaterial, MovingAverage, 8, 15, 30000,
         5000, QStringLiteral("河北邯郸")},
        {QStringLiteral("圆木榫"), QStringLiteral("8×30mm 榉木"), QStringLiteral("包"), RawMaterial, MovingAverage, 850, 1200, 500, 50,
         QStringLiteral("山东菏泽")},
    };
    for (const Material &connector : connectors)
        addMaterial(store, QStringLiteral("01.02.04"), connector);

    addGroup(store, QStringLiteral("01.02.05"), QStringLiteral("其他五金"));
    const QList<Material> others{
        {QStringLiteral("磁性门吸"), QStringLiteral("不锈钢"), QStringLiteral("个"), RawMaterial, MovingAverage, 220, 380, 2000, 200,
         QStringLiteral("浙江温州")},
        {QStringLiteral("层板托"), QStringLiteral("5mm 镀镍"), QStringLiteral("个"), RawMaterial, MovingAverage, 5, 12, 30000, 5000,
         QStringLiteral("浙江温州")},
        {QStringLiteral("上翻门气撑"), QStringLiteral("100N"), QStringLiteral("个"), RawMaterial, MovingAverage, 850, 1250, 600, 60,
         QStringLiteral("广东中山")},
        {QStringLiteral("抽屉锁"), QStringLiteral("22mm 锌合金"), QStringLiteral("个"), RawMaterial, MovingAverage, 650, 900, 800, 80,
         QStringLiteral("浙江温州")},
        {QStringLiteral("文件柜门锁"), QStringLiteral("连杆锁 含两把钥匙"), QStringLiteral("个"), RawMaterial, MovingAverage, 1250, 1650,
         500, 50, QStringLiteral("浙江温州")},
        {QStringLiteral("万向脚轮"), QStringLiteral("2寸 带刹车"), QStringLiteral("个"), RawMaterial, MovingAverage, 450, 700, 1200, 100,
         QStringLiteral("广东中山")},
        {QStringLiteral("调节脚"), QStringLiteral("M8×30 尼龙底"), QStringLiteral("个"), RawMaterial, MovingAverage, 90, 150, 5000, 500,
         QStringLiteral("广东中山")},
        {QStringLiteral("衣通杆"), QStringLiteral("椭圆 铝合金 3米"), QStringLiteral("件"), RawMaterial, MovingAverage, 2200, 2800, 400,
         40, QStringLiteral("广东佛山")},
    };
    for (const Material &other : others)
        addMaterial(store, QStringLiteral("01.02.05"), other);
}

void DemoCompany::createPaintsAndSundries(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("01.03"), QStringLiteral("油漆涂料"));
    addGroup(store, QStringLiteral("01.03.01"), QStringLiteral("底漆"));
    for (const QString &primer : {QStringLiteral("PU透明底漆"), QStringLiteral("PU白底漆"), QStringLiteral("水性透明底漆"),
                                  QStringLiteral("水性白底漆")}) {
        addMaterial(store, QStringLiteral("01.03.01"),
                    {primer, QStringLiteral("20千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, 2200, 3400, 2000,
                     200, QStringLiteral("广东顺德"), false, QStringLiteral("保质期12个月，先进先出")});
    }
    addGroup(store, QStringLiteral("01.03.02"), QStringLiteral("面漆"));
    for (const QString &finish : {QStringLiteral("亮光"), QStringLiteral("半哑光"), QStringLiteral("全哑光")}) {
        for (const QString &colour : {QStringLiteral("透明"), QStringLiteral("白色"), QStringLiteral("胡桃色"), QStringLiteral("柚木色")}) {
            addMaterial(store, QStringLiteral("01.03.02"),
                        {QStringLiteral("PU%1面漆（%2）").arg(finish, colour), QStringLiteral("20千克/桶"), QStringLiteral("千克"),
                         RawMaterial, FirstInFirstOut, 3200, 4800, 1500, 150, QStringLiteral("广东顺德")});
        }
    }
    addGroup(store, QStringLiteral("01.03.03"), QStringLiteral("辅料"));
    const QList<Material> auxiliaries{
        {QStringLiteral("PU固化剂"), QStringLiteral("10千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, 2800, 3500, 800,
         80, QStringLiteral("广东顺德")},
        {QStringLiteral("PU稀释剂"), QStringLiteral("15千克/桶"), QStringLiteral("千克"), RawMaterial, FirstInFirstOut, 1200, 1600, 1200,
         100, QStringLiteral("广东顺德")},
        {QStringLiteral("原子灰腻子"), QStringLiteral("4千克/罐"), QStringLiteral("千克"), RawMaterial, MovingAverage, 1500, 2200, 300, 30,
         QStringLiteral("广东顺德")},
        {QStringLiteral("砂纸240目"), QStringLiteral("230×280mm 100张/包"), QStringLiteral("包"), RawMaterial, MovingAverage, 3500, 4500,
         200, 20, QStringLiteral("江苏苏州")},
        {QStringLiteral("砂纸400目"), QStringLiteral("230×280mm 100张/包"), QStringLiteral("包"), RawMaterial, MovingAverage, 3800, 4800,
         200, 20, QStringLiteral("江苏苏州")},
    };
    for (const Material &auxiliary : auxiliaries)
        addMaterial(store, QStringLiteral("01.03.03"), auxiliary);

    addGroup(store, QStringLiteral("01.04"), QStringLiteral("封边条"));
    for (const QString &colour : {QStringLiteral("暖白"), QStringLiteral("胡桃木纹"), QStringLiteral("白橡木纹"), QStringLiteral("浅灰")}) {
        for (const QString &thickness : {QStringLiteral("0.8"), QStringLiteral("1.0"), QStringLiteral("2.0")}) {
            for (const int width : {22, 35, 45}) {
                addMaterial(store, QStringLiteral("01.04"),
                            {QStringLiteral("PVC封边条%1×%2（%3）").arg(width).arg(thickness, colour),
                             QStringLiteral("%1mm×%2mm 200米/卷").arg(width).arg(thickness), QStringLiteral("卷"), RawMaterial,
                             MovingAverage, 3000 + width * 90, 3800 + width * 110, 300, 30, QStringLiteral("浙江海宁")});
            }
        }
    }

    addGroup(store, QStringLiteral("01.05"), QStringLiteral("胶粘剂"));
    const QList<Material> glues{
        {QStringLiteral("白乳胶"), QStringLiteral("18千克/桶"), QStringLiteral("千克"), RawMaterial, MovingAverage, 650, 900, 1000, 100,
         QStringLiteral("广东佛山")},
        {QStringLiteral("封边热熔胶（白色）"), QStringLiteral("颗粒 25千克/袋"), QStringLiteral("千克"), RawMaterial, MovingAverage, 1800,
         2400, 800, 100, QStringLiteral("广东佛山")},
        {QStringLiteral("封边热熔胶（透明）"), QStringLiteral("颗粒 25千克/袋"), QStringLiteral("千克"), RawMaterial, MovingAverage, 2000,
         2600, 800, 100, QStringLiteral("广东佛山")},
        {QStringLiteral("万能胶"), QStringLiteral("15千克/桶"), QStringLiteral("千克"), RawMaterial, MovingAverage, 1600, 2100, 300, 30,
         QStringLiteral("上海")},
        {QStringLiteral("中性玻璃胶"), QStringLiteral("300毫升/支 24支/箱"), QStringLiteral("箱"), RawMaterial, MovingAverage, 14000,
         18000, 50, 5, QStringLiteral("上海")},
    };
    for (const Material &glue : glues)
        addMaterial(store, QStringLiteral("01.05"), glue);

    addGroup(store, QStringLiteral("01.06"), QStringLiteral("包装材料"));
    const QList<Material> packing{
        {QStringLiteral("五层瓦楞纸箱（小）"), QStringLiteral("600×450×120mm"), QStringLiteral("个"), Packaging, MonthlyAverage, 450,
         650, 3000, 300, QStringLiteral("广东东莞")},
        {QStringLiteral("五层瓦楞纸箱（中）"), QStringLiteral("1000×600×150mm"), QStringLiteral("个"), Packaging, MonthlyAverage, 850,
         1200, 3000, 300, QStringLiteral("广东东莞")},
        {QStringLiteral("五层瓦楞纸箱（大）"), QStringLiteral("1900×650×120mm"), QStringLiteral("个"), Packaging, MonthlyAverage, 1600,
         2200, 2000, 200, QStringLiteral("广东东莞")},
        {QStringLiteral("珍珠棉2mm"), QStringLiteral("宽1米 200米/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, 5500, 7500, 100,
         10, QStringLiteral("广东东莞")},
        {QStringLiteral("珍珠棉10mm"), QStringLiteral("1000×2000mm 50张/包"), QStringLiteral("包"), Packaging, MonthlyAverage, 9000,
         12000, 100, 10, QStringLiteral("广东东莞")},
        {QStringLiteral("缠绕膜"), QStringLiteral("50cm宽 3千克/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, 2200, 2800, 300, 30,
         QStringLiteral("广东东莞")},
        {QStringLiteral("纸护角"), QStringLiteral("50×50×5mm 长1米"), QStringLiteral("件"), Packaging, MonthlyAverage, 60, 100, 5000, 500,
         QStringLiteral("广东东莞")},
        {QStringLiteral("PP打包带"), QStringLiteral("12mm 10千克/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, 6500, 8000, 100, 10,
         QStringLiteral("广东东莞")},
        {QStringLiteral("气泡膜"), QStringLiteral("宽1.2米 50米/卷"), QStringLiteral("卷"), Packaging, MonthlyAverage, 4500, 5500, 120, 12,
         QStringLiteral("广东东莞")},
    };
    for (const Material &pack : packing)
        addMaterial(store, QStringLiteral("01.06"), pack);

    addGroup(store, QStringLiteral("01.07"), QStringLiteral("玻璃镜面"));
    for (const int thickness : {5, 8}) {
        for (const QString &tint : {QStringLiteral("透明"), QStringLiteral("茶色"), QStringLiteral("灰色")}) {
            addMaterial(store, QStringLiteral("01.07"),
                        {QStringLiteral("%1钢化玻璃%2mm").arg(tint).arg(thickness), QStringLiteral("按尺寸定制 每平方米"),
                         QStringLiteral("张"), RawMaterial, MovingAverage, 6000 + thickness * 1200, 8000 + thickness * 1400, 100,
                         10, QStringLiteral("广东佛山"), false, QStringLiteral("按订单尺寸加工，计价单位为平方米")});
        }
    }
    addMaterial(store, QStringLiteral("01.07"),
                {QStringLiteral("银镜5mm"), QStringLiteral("1830×2440mm"), QStringLiteral("张"), RawMaterial, MovingAverage, 16000, 19000,
                 60, 6, QStringLiteral("广东佛山")});
}

void DemoCompany::createParts(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("02"), SemiFinished);

    addGroup(store, QStringLiteral("02.01"), QStringLiteral("柜体板件"));
    const QList<QPair<QString, QString>> cabinets{{QStringLiteral("二门衣柜"), QStringLiteral("900×560×2000")},
                                                  {QStringLiteral("四门文件柜"), QStringLiteral("900×400×1800")},
                                                  {QStringLiteral("三门书柜"), QStringLiteral("1200×350×2000")},
                                                  {QStringLiteral("矮边柜"), QStringLiteral("800×400×700")}};
    const QStringList panels{QStringLiteral("侧板"), QStringLiteral("顶板"), QStringLiteral("底板"), QStringLiteral("背板"),
                             QStringLiteral("层板"), QStringLiteral("门板")};
    for (const auto &[cabinet, size] : cabinets) {
        for (const QString &panel : panels) {
            addMaterial(store, QStringLiteral("02.01"),
                        {cabinet + panel, QStringLiteral("配%1 %2").arg(cabinet, size), QStringLiteral("件"), SemiFinished,
                         MovingAverage, 2500, 9000, 300, 20, QStringLiteral("本厂")});
        }
    }

    addGroup(store, QStringLiteral("02.02"), QStringLiteral("桌椅部件"));
    for (const QString &top : {QStringLiteral("1200×600"), QStringLiteral("1400×700"), QStringLiteral("1600×800"),
                               QStringLiteral("1800×900")}) {
        addMaterial(store, QStringLiteral("02.02"),
                    {QStringLiteral("办公桌面板%1").arg(top), QStringLiteral("%1×25mm 已封边").arg(top), QStringLiteral("件"),
                     SemiFinished, MovingAverage, 12000, 22000, 200, 20, QStringLiteral("本厂")});
    }
    const QList<Material> tableParts{
        {QStringLiteral("钢木桌架（方腿）"), QStringLiteral("60×30方管 喷塑黑"), QStringLiteral("套"), SemiFinished, MovingAverage, 18000,
         24000, 150, 15, QStringLiteral("本厂")},
        {QStringLiteral("实木桌腿"), QStringLiteral("白橡木 70×70×720mm"), QStringLiteral("件"), SemiFinished, MovingAverage, 6500, 9000,
         400, 40, QStringLiteral("本厂")},
        {QStringLiteral("餐椅座面"), QStringLiteral("白橡木 450×420mm"), QStringLiteral("件"), SemiFinished, MovingAverage, 5500, 7500,
         300, 30, QStringLiteral("本厂")},
        {QStringLiteral("餐椅靠背"), QStringLiteral("白橡木 弯曲成型"), QStringLiteral("件"), SemiFinished, MovingAverage, 6000, 8000, 300,
         30, QStringLiteral("本厂")},
        {QStringLiteral("会议桌线盒"), QStringLiteral("铝合金 带电源插座"), QStringLiteral("套"), SemiFinished, MovingAverage, 9500, 13000,
         100, 10, QStringLiteral("本厂")},
    };
    for (const Material &part : tableParts)
        addMaterial(store, QStringLiteral("02.02"), part);

    addGroup(store, QStringLiteral("02.03"), QStringLiteral("抽屉组件"));
    for (const int width : {300, 400, 500, 600}) {
        addMaterial(store, QStringLiteral("02.03"),
                    {QStringLiteral("抽屉组件%1宽").arg(width), QStringLiteral("%1×450×150mm 含滑轨").arg(width), QStringLiteral("套"),
                     SemiFinished, MovingAverage, 8000 + width * 20, 11000 + width * 20, 200, 20, QStringLiteral("本厂")});
    }
}

void DemoCompany::createProducts(MasterRecordStore &store)
{
    addGroup(store, QStringLiteral("03"), QStringLiteral("成品"));
    const QStringList officeColours{QStringLiteral("胡桃色"), QStringLiteral("白橡色")};

    addGroup(store, QStringLiteral("03.01"), QStringLiteral("办公家具"));
    addGroup(store, QStringLiteral("03.01.01"), QStringLiteral("办公桌"));
    for (const int length : {1200, 1400, 1600, 1800}) {
        for (const QString &colour : officeColours) {
            addMaterial(store, QStringLiteral("03.01.01"),
                        {QStringLiteral("简约办公桌%1（%2）").arg(length).arg(colour),
                         QStringLiteral("%1×%2×750mm").arg(length).arg(length / 2), QStringLiteral("张"), Finished, MovingAverage,
                         60000 + length * 250, 70000 + length * 280, 80, 5, QStringLiteral("本厂"), true});
        }
    }
    addGroup(store, QStringLiteral("03.01.02"), QStringLiteral("文件柜"));
    for (const QString &model : {QStringLiteral("二门文件柜"), QStringLiteral("四门文件柜"), QStringLiteral("矮边柜")}) {
        for (const QString &colour : officeColours) {
            addMaterial(store, QStringLiteral("03.01.02"),
                        {QStringLiteral("%1（%2）").arg(model, colour),
                         model == QLatin1String("矮边柜") ? QStringLiteral("800×400×700mm") : QStringLiteral("900×400×1800mm"),
                         QStringLiteral("台"), Finished, MovingAverage, 68000, 128000, 60, 5, QStringLiteral("本厂"), true});
        }
    }
    addGroup(store, QStringLiteral("03.01.03"), QStringLiteral("会议桌"));
    for (const int length : {2400, 3000, 3600}) {
        addMaterial(store, QStringLiteral("03.01.03"),
                    {QStringLiteral("会议桌%1").arg(length), QStringLiteral("%1×1200×750mm 胡桃色").arg(length),
                     QStringLiteral("张"), Finished, MovingAverage, 260000 + length * 60, 300000 + length * 70, 20, 2,
                     QStringLiteral("本厂"), true, QStringLiteral("大件，按订单生产")});
    }

    addGroup(store, QStringLiteral("03.01.04"), QStringLiteral("办公屏风工位"));
    for (const QString &seats : {QStringLiteral("二人位"), QStringLiteral("四人位"), QStringLiteral("六人位")}) {
        for (const QString &colour : officeColours) {
            addMaterial(store, QStringLiteral("03.01.04"),
                        {QStringLiteral("屏风工位%1（%2）").arg(seats, colour), QStringLiteral("每位1200×600mm 含活动柜"),
                         QStringLiteral("套"), Finished, MovingAverage, 150000, 360000, 30, 2, QStringLiteral("本厂"), true});
        }
    }

    addGroup(store, QStringLiteral("03.02"), QStringLiteral("家用家具"));
    const QList<std::tuple<QString, QString, QString, QStringList, QString, int>> home{
        {QStringLiteral("03.02.01"), QStringLiteral("衣柜"), QStringLiteral("600×2000mm 每门"),
         {QStringLiteral("二门衣柜"), QStringLiteral("三门衣柜"), QStringLiteral("四门衣柜"), QStringLiteral("推拉门衣柜")},
         QStringLiteral("台"), 150000},
        {QStringLiteral("03.02.02"), QStringLiteral("书柜"), QStringLiteral("350mm深"),
         {QStringLiteral("二门书柜"), QStringLiteral("三门书柜"), QStringLiteral("五层开放书架")}, QStringLiteral("台"), 90000},
        {QStringLiteral("03.02.03"), QStringLiteral("餐桌椅"), QStringLiteral("实木"),
         {QStringLiteral("四人餐桌"), QStringLiteral("六人餐桌"), QStringLiteral("实木餐椅")}, QStringLiteral("件"), 50000},
        {QStringLiteral("03.02.04"), QStringLiteral("床头柜"), QStringLiteral("480×400×500mm"),
         {QStringLiteral("单抽床头柜"), QStringLiteral("双抽床头柜")}, QStringLiteral("个"), 28000},
        {QStringLiteral("03.02.05"), QStringLiteral("电视柜"), QStringLiteral("400mm深"),
         {QStringLiteral("电视柜1800"), QStringLiteral("电视柜2200")}, QStringLiteral("台"), 120000},
    };
    for (const auto &[code, groupName, sizeAndModel, models, unit, base] : home) {
        addGroup(store, code, groupName);
        for (const QString &model : models) {
            for (const QString &colour : {QStringLiteral("原木色"), QStringLiteral("胡桃色")}) {
                addMaterial(store, code,
                            {QStringLiteral("%1（%2）").arg(model, colour), sizeAndModel, unit, Finished, MovingAverage, base,
                             base + base / 3, 40, 3, QStringLiteral("本厂"), true});
            }
        }
    }

    addGroup(store, QStringLiteral("04"), QStringLiteral("外购商品"));
    const QList<Material> bought{
        {QStringLiteral("人体工学办公椅"), QStringLiteral("网布 带头枕"), QStringLiteral("件"), Goods, MovingAverage, 68000, 89000, 60, 6,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("职员办公椅"), QStringLiteral("网布 无扶手"), QStringLiteral("件"), Goods, MovingAverage, 26000, 35000, 100, 10,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("会议椅"), QStringLiteral("皮面 弓形"), QStringLiteral("件"), Goods, MovingAverage, 32000, 42000, 100, 10,
         QStringLiteral("浙江安吉"), true},
        {QStringLiteral("LED柜内灯"), QStringLiteral("12V 感应 600mm"), QStringLiteral("个"), Goods, MovingAverage, 4500, 6500, 200, 20,
         QStringLiteral("广东中山"), true},
        {QStringLiteral("桌面插座"), QStringLiteral("两位五孔＋USB"), QStringLiteral("个"), Goods, MovingAverage, 6800, 8800, 150, 15,
         QStringLiteral("浙江宁波"), true},
    };
    for (const Material &goods : bought)
        addMaterial(store, QStringLiteral("04"), goods);
}

void DemoCompany::createWarehouses()
{
    MasterRecordStore store(m_db, 3, QStringLiteral("ta_lb_ck"));
    const QList<std::tuple<QString, QString, QString, QString, QString>> warehouses{
        {QStringLiteral("01"), QStringLiteral("原材料仓"), QStringLiteral("是"), QStringLiteral("刘建国"), QStringLiteral("厂区A栋一楼")},
        {QStringLiteral("02"), QStringLiteral("五金辅料仓"), QStringLiteral("否"), QStringLiteral("王丽"), QStringLiteral("厂区A栋二楼")},
        {QStringLiteral("03"), QStringLiteral("半成品仓"), QStringLiteral("否"), QStringLiteral("赵海涛"), QStringLiteral("厂区B栋一楼")},
        {QStringLiteral("04"), QStringLiteral("成品仓"), QStringLiteral("否"), QStringLiteral("孙志强"), QStringLiteral("厂区C栋")},
    };
    for (const auto &[code, name, locations, keeper, address] : warehouses) {
        addRecord(store, code, name,
                  {{QStringLiteral("Fcwgl"), locations},
                   {QStringLiteral("fckgly"), keeper},
                   {QStringLiteral("fdh"), phone(QStringLiteral("0757"))},
                   {QStringLiteral("fdz"), QStringLiteral("佛山市顺德区龙江镇工业大道88号") + address},
                   {QStringLiteral("fbz"), locations == QLatin1String("是") ? QStringLiteral("板材按货架库位存放") : QString()}});
        ++m_summary.warehouses;
    }
}

void DemoCompany::createDepartments()
{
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
        {QStringLiteral("赵海涛"), QStringLiteral("男"), QStringLiteral("仓储部"), QStringLiteral("叉车司机")},
    };
    int number = 0;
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
    struct City
    {
        QString name;
        QString areaCode;
        QString postcode;
        QString regionCode;
    };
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
    int person = 0;
    for (const auto &[code, name, companies] : groups) {
        addGroup(store, code, name);
        int number = 0;
        for (const auto &[company, city] : companies) {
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
    MasterRecordStore store(m_db, 5, QStringLiteral("ta_lb_kh"));
    const QList<std::tuple<QString, QString, QStringList>> regions{
        {QStringLiteral("01"), QStringLiteral("华南地区"),
         {QStringLiteral("广州市天河区美居家具城"), QStringLiteral("深圳市宏图办公设备有限公司"), QStringLiteral("佛山市顺德区乐从家具商行"),
          QStringLiteral("东莞市南城装饰工程有限公司")}},
        {QStringLiteral("02"), QStringLiteral("华东地区"),
         {QStringLiteral("上海优选办公家具有限公司"), QStringLiteral("杭州市西湖区家和家居店"), QStringLiteral("苏州工业园区博雅酒店管理有限公司")}},
        {QStringLiteral("03"), QStringLiteral("华北地区"),
         {QStringLiteral("北京市朝阳区东方办公用品有限公司"), QStringLiteral("天津市和平区安居家具店"), QStringLiteral("石家庄新华学校后勤处")}},
        {QStringLiteral("04"), QStringLiteral("西南地区"),
         {QStringLiteral("成都市锦江区蓉城家居馆"), QStringLiteral("重庆市渝中区百盛办公家具公司"), QStringLiteral("昆明市盘龙区春城家具行")}},
    };
    const QStringList contacts{QStringLiteral("王经理"), QStringLiteral("赵先生"), QStringLiteral("孙小姐"), QStringLiteral("周总"),
                               QStringLiteral("钱女士"), QStringLiteral("郑先生"), QStringLiteral("冯经理")};
    int person = 0;
    for (const auto &[code, name, customers] : regions) {
        addGroup(store, code, name);
        int number = 0;
        for (const QString &customer : customers) {
            addRecord(store, QStringLiteral("%1.%2").arg(code).arg(++number, 3, 10, QLatin1Char('0')), customer,
                      {{QStringLiteral("flxr"), contacts.at(person++ % contacts.size())},
                       {QStringLiteral("fdh"), mobile()},
                       {QStringLiteral("fdz"), customer.left(3) + QStringLiteral("建设路%1号").arg(1 + m_random.bounded(300u))},
                       {QStringLiteral("fkhyh"), QStringLiteral("中国银行") + customer.left(2) + QStringLiteral("分行")},
                       {QStringLiteral("fyhzh"), bankAccount()},
                       {QStringLiteral("fsh"), taxNumber(QStringLiteral("440000"))}});
            ++m_summary.customers;
        }
    }
}

void DemoCompany::createUsers()
{
    const UserAdminStore userStore(m_db);
    const GrantStore grantStore(m_db);
    const QList<PermissionEntry> catalogue = grantStore.catalogue();
    QHash<int, PermissionEntry> byId;
    for (const PermissionEntry &entry : catalogue)
        byId.insert(entry.id, entry);

    for (const DemoUser &user : users()) {
        const auto mayUse = user.code == QLatin1String("clerk") ? clerkMayUse : supervisorMayUse;
        // A granted entry brings the groups above it, as the grant tree stores them.
        QSet<int> granted;
        for (const PermissionEntry &entry : catalogue) {
            if (!mayUse(entry.id))
                continue;
            for (int id = entry.id; id != 0 && byId.contains(id) && !granted.contains(id); id = byId.value(id).parentId)
                granted.insert(id);
        }
        QList<PermissionEntry> grants;
        for (const PermissionEntry &entry : catalogue) {
            if (granted.contains(entry.id))
                grants << entry;
        }
        const int id = userStore.addUser(UserDraft{user.code, user.name, user.password});
        grantStore.replaceGrants(id, user.code, grants);
        ++m_summary.users;
    }
}
