#pragma once

#include <QString>

#include <span>

// What the navigation board shows, as plain data: the board builds itself
// from it and the picture generator draws a picture for every entry, so
// the two cannot drift apart. Commands are the object names of the command
// table; every picture button and link icon is "program/<picture>.jpg".
namespace BoardLayout {

inline constexpr int BannerHeight = 91;
inline constexpr int ColumnWidth = 150;
inline constexpr int PageButtonHeight = 35;
inline constexpr int StripHeight = 72;
inline constexpr int LoneButtonSize = 70;
inline constexpr int ButtonWidth = 132;
inline constexpr int ButtonHeight = 104;
inline constexpr int LinkIconSize = 20;
// Pictures are JPEGs without transparency: their corners take these colours.
inline constexpr unsigned PageBackground = 0xf3f6fa;
inline constexpr unsigned ColumnBackground = 0xd5e3f3;

inline constexpr const char *Banner = "login/boot1.jpg";
inline constexpr const char *Strip = "login/bootd.jpg";
inline constexpr const char *LoneButton = "program/logo.jpg";
inline constexpr const char *LoneButtonName = "启衡仓库";

// What a picture button shows above its caption.
enum class Glyph { Receipt, Issue, Query, Transfer, Stock, Gain, Loss, Material, Department, Warehouse, Staff,
                   Supplier, Customer, Unit, Users, Calendar, Printer, Clear, Price };

struct Button
{
    const char *command; // the menu twin
    const char *caption; // drawn on the picture and read by screen readers
    Glyph glyph;
    bool red = false;    // red entry: the document window opens switched to red
};

enum class LinkKind { Detail, Summary, Statistics };

struct Link
{
    const char *command;
    const char *caption;
    int tag; // links of one tag sit at the same place on every page and light up together
    LinkKind kind;
};

struct Page
{
    const char *name; // read by screen readers; the picture shows it too
    std::span<const Button> buttons;
    int columns;      // picture buttons per row
    std::span<const Link> dateLinks;
    std::span<const Link> monthLinks;
    std::span<const Link> statisticsLinks;
    const char *panelCommand; // run by a click on the free space of the side panel, or null
};

inline constexpr Button ReceiptButtons[] = {
    {"dddd1", "采购入库", Glyph::Receipt},
    {"N9", "采购入库查询", Glyph::Query},
    {"dddd1", "红字采购入库", Glyph::Receipt, true},
    {"N21", "产品入库", Glyph::Receipt},
    {"N22", "产品入库查询", Glyph::Query},
    {"N21", "红字产品入库", Glyph::Receipt, true},
    {"N17", "其它入库", Glyph::Receipt},
    {"N18", "其它入库查询", Glyph::Query},
    {"N17", "红字其它入库", Glyph::Receipt, true},
};
inline constexpr Link ReceiptDateLinks[] = {
    {"N50", "采购入库单明细报表", 1, LinkKind::Detail}, {"N66", "采购入库单汇总报表", 2, LinkKind::Summary},
    {"N54", "产品入库单明细报表", 3, LinkKind::Detail}, {"N68", "产品入库单汇总报表", 4, LinkKind::Summary},
    {"N55", "其它入库单明细报表", 5, LinkKind::Detail}, {"N69", "其它入库单汇总报表", 6, LinkKind::Summary},
};
inline constexpr Link ReceiptMonthLinks[] = {
    {"N53", "采购入库单明细报表", 7, LinkKind::Detail},  {"N67", "采购入库单汇总报表", 8, LinkKind::Summary},
    {"N56", "产品入库单明细报表", 9, LinkKind::Detail},  {"N70", "产品入库单汇总报表", 10, LinkKind::Summary},
    {"N57", "其它入库单明细报表", 11, LinkKind::Detail}, {"N71", "其它入库单汇总报表", 12, LinkKind::Summary},
};
inline constexpr Link ReceiptStatistics[] = {
    {"tjbb1", "供应商供货统计表", 13, LinkKind::Statistics},
    {"tjbb2", "采购统计表", 14, LinkKind::Statistics},
    {"tjbb3", "产品生产统计表", 15, LinkKind::Statistics},
};

inline constexpr Button IssueButtons[] = {
    {"N10", "销售出库", Glyph::Issue},
    {"N11", "销售出库查询", Glyph::Query},
    {"N10", "红字销售出库", Glyph::Issue, true},
    {"N29", "生产领料", Glyph::Issue},
    {"N31", "用料查询", Glyph::Query},
    {"N29", "红字生产领料", Glyph::Issue, true},
    {"N33", "其它出库", Glyph::Issue},
    {"N34", "其它出库查询", Glyph::Query},
    {"N33", "红字其它出库", Glyph::Issue, true},
};
inline constexpr Link IssueDateLinks[] = {
    {"N60", "销售出库单明细报表", 1, LinkKind::Detail}, {"N72", "销售出库单汇总报表", 2, LinkKind::Summary},
    {"N61", "生产领料单明细报表", 3, LinkKind::Detail}, {"N73", "生产领料单汇总报表", 4, LinkKind::Summary},
    {"N62", "其它出库单明细报表", 5, LinkKind::Detail}, {"N74", "其它出库单汇总报表", 6, LinkKind::Summary},
};
inline constexpr Link IssueMonthLinks[] = {
    {"N63", "销售出库单明细报表", 7, LinkKind::Detail},  {"N75", "销售出库单汇总报表", 8, LinkKind::Summary},
    {"N64", "生产领料单明细报表", 9, LinkKind::Detail},  {"N76", "生产领料单汇总报表", 10, LinkKind::Summary},
    {"N65", "其它出库单明细报表", 11, LinkKind::Detail}, {"N77", "其它出库单汇总报表", 12, LinkKind::Summary},
};
inline constexpr Link IssueStatistics[] = {
    {"tjbb4", "货物销售统计表", 13, LinkKind::Statistics},
    {"tjbb5", "生产用料统计表", 14, LinkKind::Statistics},
};

inline constexpr Button WarehouseButtons[] = {
    {"N36", "调拨单", Glyph::Transfer},  {"N38", "调拨查询", Glyph::Query}, {"N14", "库存查询", Glyph::Stock},
    {"N84", "盘盈入库", Glyph::Gain},    {"N85", "盘盈查询", Glyph::Query}, {"N87", "盘亏毁损", Glyph::Loss},
    {"N88", "盘亏查询", Glyph::Query},
};
inline constexpr Link WarehouseDateLinks[] = {
    {"N46", "明细收发报表", 1, LinkKind::Detail},
    {"N30", "汇总收发报表", 2, LinkKind::Summary},
};
inline constexpr Link WarehouseMonthLinks[] = {
    {"N45", "明细收发报表", 7, LinkKind::Detail},
    {"N44", "汇总收发报表", 8, LinkKind::Summary},
};

inline constexpr Button MasterButtons[] = {
    {"xxx1", "商品物料", Glyph::Material}, {"N3", "公司部门", Glyph::Department}, {"N6", "公司仓库", Glyph::Warehouse},
    {"N4", "公司职员", Glyph::Staff},      {"N5", "供应商", Glyph::Supplier},     {"N8", "公司客户", Glyph::Customer},
    {"N7", "计量单位", Glyph::Unit},
};

inline constexpr Button SettingsButtons[] = {
    {"N25", "用户权限", Glyph::Users},   {"N13", "月历设置", Glyph::Calendar}, {"N78", "打印设置", Glyph::Printer},
    {"N2", "数据清空", Glyph::Clear},    {"N81", "单据价格", Glyph::Price},
};

inline constexpr Page Pages[] = {
    {"入库管理", ReceiptButtons, 3, ReceiptDateLinks, ReceiptMonthLinks, ReceiptStatistics, nullptr},
    {"出库管理", IssueButtons, 3, IssueDateLinks, IssueMonthLinks, IssueStatistics, "N64"},
    {"仓库管理", WarehouseButtons, 3, WarehouseDateLinks, WarehouseMonthLinks, {}, nullptr},
    {"基础资料", MasterButtons, 3, {}, {}, {}, nullptr},
    {"系统设置", SettingsButtons, 3, {}, {}, {}, nullptr},
};

// "program/e1.jpg" normally, "program/d1.jpg" while its page is shown.
inline QString pageButtonPicture(int tag, bool selected)
{
    return QStringLiteral("program/%1%2.jpg").arg(selected ? QLatin1Char('d') : QLatin1Char('e')).arg(tag);
}

inline QString pictureOf(const Button &button)
{
    return QStringLiteral("program/") + QLatin1String(button.command)
           + (button.red ? QStringLiteral("_red.jpg") : QStringLiteral(".jpg"));
}

inline QString pictureOf(const Link &link)
{
    return QStringLiteral("program/") + QLatin1String(link.command) + QStringLiteral(".jpg");
}

} // namespace BoardLayout
