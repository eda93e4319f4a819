/*
 * Builds the main menu and the navigation board's statistics commands as data, each table once on
 * first use. A Builder appends MenuCommand entries in order, and its helpers fill in permission,
 * refusal text, target class and dialog preset for recurring shapes. These shapes include a
 * document window with its journal query, and a period report menu. buildTable walks the menu bar
 * menu by menu, buildBoardTable adds the five board statistics reports, and find searches both
 * tables by object name. The returned references point into function-local statics, so they stay
 * valid for the rest of the run.
 */
#include "shell/menucommandtable.h"

#include <QHash>

namespace {

using Action = MenuCommand::Action;
using Period = CommandPreset::Period;

// Refused is the default refusal of guarded commands; system settings pass RefusedSystem instead.
// refusedText and refusedSystemText hand out these same strings.
const QString Refused = QStringLiteral("没有权限！");
const QString RefusedSystem = QStringLiteral("没有权限");

// The reference returned by add or guarded is the element just appended, so callers may set more
// fields on it. That holds only until the next append, which may reallocate the list.
class Builder
{
public:
    QList<MenuCommand> list;

    MenuCommand &add(const QStringList &menus, const QString &caption, const QString &name, Action action,
                     const QString &target)
    {
        MenuCommand command;
        command.menus = menus;
        command.caption = caption;
        command.objectName = name;
        command.action = action;
        command.target = target;
        list << command;
        return list.last();
    }
    // Like add, plus the permission to ask and the text shown when it is refused; unguarded
    // commands keep both empty.
    MenuCommand &guarded(const QStringList &menus, const QString &caption, const QString &name,
                         const QString &permission, Action action, const QString &target,
                         const QString &refusal = Refused)
    {
        MenuCommand &command = add(menus, caption, name, action, target);
        command.permission = permission;
        command.refusal = refusal;
        return command;
    }
    // A separator carries its menus only; its empty object name is what isSeparator tests.
    void separator(const QStringList &menus)
    {
        MenuCommand command;
        command.menus = menus;
        list << command;
    }

    // A master record window opens without a permission and carries its picker caller, e.g. 商品物料
    // with caller jcwl.
    void masterRecord(const QString &caption, const QString &name, const QString &target, const QString &caller)
    {
        add({QStringLiteral("基础资料")}, caption, name, Action::OpenChild, target).pickerCaller = caller;
    }
    // A document window and its journal query, which share one number block.
    void documentPair(const QString &menu, const QString &caption, const QString &name, const QString &queryCaption,
                      const QString &queryName, int base, const QString &queryDialog)
    {
        // Permissions come from the number block: with base 3010 the window asks "3014" and its
        // query asks "3011". The window class is looked up by caption, so a caption missing from
        // documentWindow leaves the target empty.
        guarded({menu}, caption, name, QString::number(base + 4), Action::OpenChild, documentWindow(caption));
        // The shared query dialog gets the document caption as its kind preset, so Tckcx opens
        // with the kind box set to the chosen document.
        guarded({menu}, queryCaption, queryName, QString::number(base + 1), Action::Modal, queryDialog).preset.kindName =
            caption;
    }
    // The detail and summary report of one document kind, by dates or by months.
    void documentReports(const QStringList &menus, Period period, const QString &kind, const QString &partner,
                         const QString &kindCode, const QString &detailName, const QString &detailPermission,
                         const QString &summaryName, const QString &summaryPermission)
    {
        // Only the detail report is appended now. The summary is queued so that each period menu
        // lists its three details before their three summaries.
        MenuCommand &detail = guarded(menus, kind + QStringLiteral("单明细报表"), detailName, detailPermission,
                                      Action::Modal, QStringLiteral("Tdjmxbbcx"));
        detail.preset.kindName = kind;
        detail.preset.partnerKind = partner;
        detail.preset.period = period;
        pendingSummaries << Summary{menus, period, kind, partner, kindCode, summaryName, summaryPermission};
    }
    // Summaries follow the three detail reports in each period menu.
    void flushSummaries()
    {
        // Appends the queued summaries in queue order and empties the queue. It must follow each
        // period's three documentReports calls, or the summaries land later in list order.
        for (const Summary &s : pendingSummaries) {
            MenuCommand &summary = guarded(s.menus, s.kind + QStringLiteral("单汇总报表"), s.name, s.permission,
                                           Action::Modal, QStringLiteral("Tdjhzcx"));
            summary.preset.kindName = s.kind;
            summary.preset.partnerKind = s.partner;
            summary.preset.kindCode = s.kindCode;
            summary.preset.period = s.period;
        }
        pendingSummaries.clear();
    }
    MenuCommand &stockReport(const QStringList &menus, const QString &caption, const QString &name,
                             const QString &permission, const QString &dialog, Period period, const QString &report)
    {
        // An empty permission makes an unguarded command; otherwise the default refusal text
        // applies.
        MenuCommand &command = permission.isEmpty() ? add(menus, caption, name, Action::Modal, dialog)
                                                    : guarded(menus, caption, name, permission, Action::Modal, dialog);
        command.preset.reportName = report;
        command.preset.period = period;
        return command;
    }

private:
    // The arguments of one queued summary, kept until flushSummaries.
    struct Summary
    {
        QStringList menus;
        Period period;
        QString kind, partner, kindCode, name, permission;
    };
    QList<Summary> pendingSummaries;

    // Maps a document caption to its window class; a caption not in the table gives an empty
    // string.
    static QString documentWindow(const QString &caption)
    {
        static const QHash<QString, QString> windows{
            {QStringLiteral("采购入库"), QStringLiteral("Tcglk")}, {QStringLiteral("产品入库"), QStringLiteral("Tcplk")},
            {QStringLiteral("其它入库"), QStringLiteral("Tqtlk")}, {QStringLiteral("销售出库"), QStringLiteral("Txsck")},
            {QStringLiteral("生产领料"), QStringLiteral("Tscck")}, {QStringLiteral("其它出库"), QStringLiteral("Tqtck")},
            {QStringLiteral("调拨单"), QStringLiteral("Tdbk")},    {QStringLiteral("盘盈入库"), QStringLiteral("Tbylk")},
            {QStringLiteral("盘亏毁损"), QStringLiteral("Tbkck")},
        };
        return windows.value(caption);
    }
};

// Each call appends one entry (documentPair appends two), so moving a call moves its item within
// its menu.
QList<MenuCommand> buildTable()
{
    Builder b;
    const QString navigation = QStringLiteral("系统导航");
    b.add({navigation}, QStringLiteral("系统导航"), QStringLiteral("ff2"), Action::OpenChild, QStringLiteral("Tboot"));
    // An Action::Nothing item: isAvailable answers false, so running it gives Unavailable.
    b.add({navigation}, QStringLiteral("重新登陆"), QStringLiteral("N41"), Action::Nothing, QString());

    b.masterRecord(QStringLiteral("商品物料"), QStringLiteral("xxx1"), QStringLiteral("Tjcwl"), QStringLiteral("jcwl"));
    b.masterRecord(QStringLiteral("公司部门"), QStringLiteral("N3"), QStringLiteral("Tgsbm"), QStringLiteral("gsbm"));
    b.masterRecord(QStringLiteral("公司职员"), QStringLiteral("N4"), QStringLiteral("Tgszy"), QStringLiteral("gszy"));
    b.masterRecord(QStringLiteral("公司客户"), QStringLiteral("N8"), QStringLiteral("Tgskh"), QStringLiteral("gskh"));
    b.masterRecord(QStringLiteral("供应商"), QStringLiteral("N5"), QStringLiteral("Tgys"), QStringLiteral("gys"));
    b.masterRecord(QStringLiteral("公司仓库"), QStringLiteral("N6"), QStringLiteral("Tgsck"), QStringLiteral("gsck"));
    b.add({QStringLiteral("基础资料")}, QStringLiteral("计量单位"), QStringLiteral("N7"), Action::OpenChild,
          QStringLiteral("Tjldw"));

    const QString receipts = QStringLiteral("入库管理");
    const QString receiptQuery = QStringLiteral("入库查询");
    const QString ckcx = QStringLiteral("Tckcx");
    // Each document kind has its own block, 3010 to 3090 in steps of ten across receipts, issues
    // and warehouse.
    b.documentPair(receipts, QStringLiteral("采购入库"), QStringLiteral("dddd1"), receiptQuery, QStringLiteral("N9"), 3010, ckcx);
    b.separator({receipts});
    b.documentPair(receipts, QStringLiteral("产品入库"), QStringLiteral("N21"), receiptQuery, QStringLiteral("N22"), 3020, ckcx);
    b.separator({receipts});
    b.documentPair(receipts, QStringLiteral("其它入库"), QStringLiteral("N17"), receiptQuery, QStringLiteral("N18"), 3030, ckcx);

    const QString issues = QStringLiteral("出库管理");
    const QString cckcx = QStringLiteral("Tcckcx");
    b.documentPair(issues, QStringLiteral("销售出库"), QStringLiteral("N10"), QStringLiteral("出库查询"), QStringLiteral("N11"), 3040, cckcx);
    b.separator({issues});
    b.documentPair(issues, QStringLiteral("生产领料"), QStringLiteral("N29"), QStringLiteral("用料查询"), QStringLiteral("N31"), 3050, cckcx);
    b.separator({issues});
    b.documentPair(issues, QStringLiteral("其它出库"), QStringLiteral("N33"), QStringLiteral("出库查询"), QStringLiteral("N34"), 3060, cckcx);

    const QString warehouse = QStringLiteral("仓库系统");
    b.guarded({warehouse}, QStringLiteral("库存查询"), QStringLiteral("N14"), QStringLiteral("351"), Action::OpenChild,
              QStringLiteral("Tkccx"));
    b.separator({warehouse});
    b.documentPair(warehouse, QStringLiteral("调拨单"), QStringLiteral("N36"), QStringLiteral("调拨查询"), QStringLiteral("N38"), 3070,
                   QStringLiteral("Tdbkcx"));
    b.separator({warehouse});
    // 盘盈入库 shares the receipt query dialog and 盘亏毁损 the issue query dialog, while 调拨单 has its own.
    b.documentPair(warehouse, QStringLiteral("盘盈入库"), QStringLiteral("N84"), QStringLiteral("盘盈查询"), QStringLiteral("N85"), 3080, ckcx);
    b.separator({warehouse});
    b.documentPair(warehouse, QStringLiteral("盘亏毁损"), QStringLiteral("N87"), QStringLiteral("盘亏查询"), QStringLiteral("N88"), 3090, cckcx);

    const QString reports = QStringLiteral("报表分析");
    const QString byDate = QStringLiteral("日期报表");
    const QString byMonth = QStringLiteral("月份报表");
    const QString gys = QStringLiteral("gys");
    const QString kh = QStringLiteral("kh");
    // One period menu of a report group. In names, indices 0 to 2 are the detail reports of the
    // three kinds and 3 to 5 their summaries.
    struct Periodic
    {
        QString menu;
        Period period;
        QStringList names; // detail names of three kinds, then summary names
    };
    // These lists run parallel by index, and entry i of each describes one document kind. For
    // example, receipt index 0 is 采购入库 with partner gys, kind code 1, detail permission 33131 and
    // summary permission 33141.
    const QStringList receiptKinds{QStringLiteral("采购入库"), QStringLiteral("产品入库"), QStringLiteral("其它入库")};
    const QStringList receiptPartners{gys, QString(), QString()};
    const QStringList receiptCodes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("11")};
    const QStringList receiptDetailPermissions{QStringLiteral("33131"), QStringLiteral("33221"), QStringLiteral("33311")};
    const QStringList receiptSummaryPermissions{QStringLiteral("33141"), QStringLiteral("33231"), QStringLiteral("33321")};
    const QStringList issueKinds{QStringLiteral("销售出库"), QStringLiteral("生产领料"), QStringLiteral("其它出库")};
    const QStringList issuePartners{kh, QString(), QString()};
    const QStringList issueCodes{QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("41")};
    const QStringList issueDetailPermissions{QStringLiteral("33421"), QStringLiteral("33521"), QStringLiteral("33611")};
    const QStringList issueSummaryPermissions{QStringLiteral("33431"), QStringLiteral("33531"), QStringLiteral("33621")};

    // For each period menu, appends three detail reports and then flushes their summaries, so 入库管理
    // › 日期报表 gets N50, N54, N55, then N66, N68, N69. Each list needs at least three entries, and
    // each names list needs six.
    const auto reportMenus = [&](const QString &group, const QStringList &kinds, const QStringList &partners,
                                 const QStringList &codes, const QStringList &detailPermissions,
                                 const QStringList &summaryPermissions, const QList<Periodic> &periods) {
        for (const Periodic &p : periods) {
            for (int i = 0; i < 3; ++i)
                b.documentReports({reports, group, p.menu}, p.period, kinds[i], partners[i], codes[i], p.names[i],
                                  detailPermissions[i], p.names[i + 3], summaryPermissions[i]);
            b.flushSummaries();
        }
    };
    // Both groups get a date menu, then a month menu. The permissions are the same for both
    // periods; only the object names and the period preset differ.
    reportMenus(receipts, receiptKinds, receiptPartners, receiptCodes, receiptDetailPermissions, receiptSummaryPermissions,
                {{byDate, Period::Dates, {"N50", "N54", "N55", "N66", "N68", "N69"}},
                 {byMonth, Period::Months, {"N53", "N56", "N57", "N67", "N70", "N71"}}});
    reportMenus(issues, issueKinds, issuePartners, issueCodes, issueDetailPermissions, issueSummaryPermissions,
                {{byDate, Period::Dates, {"N60", "N61", "N62", "N72", "N73", "N74"}},
                 {byMonth, Period::Months, {"N63", "N64", "N65", "N75", "N76", "N77"}}});

    const QString stock = QStringLiteral("仓库管理");
    const QString clbbcx = QStringLiteral("Tclbbcx");
    const QString clmxbbcx = QStringLiteral("Tclmxbbcx");
    const QString issued = QStringLiteral("商品物料发出报表");
    const QString received = QStringLiteral("商品物料收入报表");
    const QString movementDetail = QStringLiteral("商品物料收发明细表");
    const QString movement = QStringLiteral("商品物料收发报表");
    // The four one-direction stock reports are unguarded and marked hidden. They stay in the
    // table, so find still returns them.
    b.stockReport({reports, stock}, QStringLiteral("发出报表"), QStringLiteral("N40"), QString(), clbbcx, Period::Dates, issued).hidden = true;
    b.stockReport({reports, stock}, QStringLiteral("收入报表"), QStringLiteral("N39"), QString(), clbbcx, Period::Dates, received).hidden = true;
    b.stockReport({reports, stock}, QStringLiteral("月收入报表"), QStringLiteral("N42"), QString(), clbbcx, Period::Months, received).hidden = true;
    b.stockReport({reports, stock}, QStringLiteral("月发出报表"), QStringLiteral("N43"), QString(), clbbcx, Period::Months, issued).hidden = true;
    b.separator({reports, stock});
    // Both periods use one permission per report: 33711 for the detail report through Tclmxbbcx,
    // and 33721 for the summary through Tclbbcx.
    b.stockReport({reports, stock, byDate}, QStringLiteral("明细收发报表"), QStringLiteral("N46"), QStringLiteral("33711"), clmxbbcx,
                  Period::Dates, movementDetail);
    b.stockReport({reports, stock, byDate}, QStringLiteral("汇总收发报表"), QStringLiteral("N30"), QStringLiteral("33721"), clbbcx,
                  Period::Dates, movement);
    b.stockReport({reports, stock, byMonth}, QStringLiteral("明细收发报表"), QStringLiteral("N45"), QStringLiteral("33711"), clmxbbcx,
                  Period::Months, movementDetail);
    b.stockReport({reports, stock, byMonth}, QStringLiteral("汇总收发报表"), QStringLiteral("N44"), QStringLiteral("33721"), clbbcx,
                  Period::Months, movement);

    const QString planning = QStringLiteral("物料计划");
    // 物料计划 entries are unguarded; the menu itself is listed in hiddenMenus.
    b.add({planning}, QStringLiteral("BOM维护"), QStringLiteral("BOM1"), Action::OpenChild, QStringLiteral("TBomwh"));
    b.add({planning}, QStringLiteral("新增BOM"), QStringLiteral("BOM2"), Action::OpenChild, QStringLiteral("Tbomadde"));

    const QString settings = QStringLiteral("系统设置");
    // System settings pass RefusedSystem as their refusal text.
    b.guarded({settings}, QStringLiteral("用户权限"), QStringLiteral("N25"), QStringLiteral("810"), Action::OpenChild,
              QStringLiteral("Tuseqx"), RefusedSystem);
    b.separator({settings});
    b.guarded({settings}, QStringLiteral("单据价格"), QStringLiteral("N81"), QStringLiteral("820"), Action::Modal,
              QStringLiteral("Tdjsz"), RefusedSystem);
    b.guarded({settings}, QStringLiteral("月历设置"), QStringLiteral("N13"), QStringLiteral("840"), Action::Modal,
              QStringLiteral("Tmdatecx"), RefusedSystem);
    b.guarded({settings}, QStringLiteral("打印设置"), QStringLiteral("N78"), QStringLiteral("830"), Action::Modal,
              QStringLiteral("Tprintsz"), RefusedSystem);
    b.separator({settings});
    b.guarded({settings}, QStringLiteral("数据清空"), QStringLiteral("N2"), QStringLiteral("850"), Action::Modal,
              QStringLiteral("Tsjqk"), RefusedSystem);

    const QString help = QStringLiteral("系统帮助");
    b.add({help}, QStringLiteral("帮助手册"), QStringLiteral("N23"), Action::Nothing, QString());
    // A Modal dialog with no permission, so the dispatcher makes it once and reuses it.
    b.add({help}, QStringLiteral("关于"), QStringLiteral("N27"), Action::Modal, QStringLiteral("Tgy"));
    return b.list;
}

// Five statistics reports, all guarded Modal commands on Tbbcx under 系统导航; only their presets
// differ.
QList<MenuCommand> buildBoardTable()
{
    Builder b;
    // Writes kind code, grouping id, group caption and key, title and partner kind into the
    // preset. Only the supplier report sets partner kind gys.
    const auto statistics = [&](const QString &caption, const QString &name, const QString &permission,
                                const QString &kindCode, const QString &groupingId, const QString &groupTitle,
                                const QString &groupKey, const QString &title, const QString &partnerKind) {
        MenuCommand &command = b.guarded({QStringLiteral("系统导航")}, caption, name, permission, Action::Modal,
                                         QStringLiteral("Tbbcx"));
        command.preset.kindCode = kindCode;
        command.preset.groupingId = groupingId;
        command.preset.groupTitle = groupTitle;
        command.preset.groupKey = groupKey;
        command.preset.title = title;
        command.preset.partnerKind = partnerKind;
    };
    statistics(QStringLiteral("供应商供货统计表"), QStringLiteral("tjbb1"), QStringLiteral("33111"), QStringLiteral("1"),
               QStringLiteral("2"), QStringLiteral("供应商"), QStringLiteral("gys"), QStringLiteral("供应商供货表"),
               QStringLiteral("gys"));
    statistics(QStringLiteral("采购统计表"), QStringLiteral("tjbb2"), QStringLiteral("33121"), QStringLiteral("1"),
               QStringLiteral("1"), QStringLiteral("物料类"), QStringLiteral("wll"), QStringLiteral("物品采购表"), QString());
    statistics(QStringLiteral("产品生产统计表"), QStringLiteral("tjbb3"), QStringLiteral("33211"), QStringLiteral("2"),
               QStringLiteral("33"), QStringLiteral("产品类"), QStringLiteral("cpl"), QStringLiteral("产品生产表"), QString());
    statistics(QStringLiteral("货物销售统计表"), QStringLiteral("tjbb4"), QStringLiteral("33411"), QStringLiteral("30"),
               QStringLiteral("19"), QStringLiteral("货物类"), QStringLiteral("hwx"), QStringLiteral("货物销售表"), QString());
    statistics(QStringLiteral("生产用料统计表"), QStringLiteral("tjbb5"), QStringLiteral("33511"), QStringLiteral("31"),
               QStringLiteral("24"), QStringLiteral("物料类"), QStringLiteral("hwx"), QStringLiteral("生产用料表"), QString());
    return b.list;
}

} // namespace

// Built on the first call and then kept; C++11 makes the initialisation of a function-local static
// thread-safe.
const QList<MenuCommand> &MenuCommandTable::boardCommands()
{
    static const QList<MenuCommand> table = buildBoardTable();
    return table;
}

const QList<MenuCommand> &MenuCommandTable::commands()
{
    static const QList<MenuCommand> table = buildTable();
    return table;
}

// Searches the menu table before the board table and returns the first non-separator match, so a
// name in both gives the menu's entry. The separator check keeps a separator from matching an
// empty name.
const MenuCommand *MenuCommandTable::find(const QString &objectName)
{
    for (const QList<MenuCommand> *table : {&commands(), &boardCommands()}) {
        for (const MenuCommand &command : *table) {
            if (!command.isSeparator() && command.objectName == objectName)
                return &command;
        }
    }
    return nullptr;
}

const QStringList &MenuCommandTable::hiddenMenus()
{
    static const QStringList menus{QStringLiteral("物料计划")};
    return menus;
}

QString MenuCommandTable::refusedText()
{
    return Refused;
}

QString MenuCommandTable::refusedSystemText()
{
    return RefusedSystem;
}
