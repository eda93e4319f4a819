#include "admin/adminwindows.h"
#include "bom/bomwindows.h"
#include "data/appsettings.h"
#include "data/databasecreator.h"
#include "data/databaseerror.h"
#include "data/tdata.h"
#include "documents/demodocuments.h"
#include "documents/documentswindows.h"
#include "masterdata/democompany.h"
#include "masterdata/masterdatawindows.h"
#include "print/printwindows.h"
#include "queries/querieswindows.h"
#include "reports/reportswindows.h"
#include "shell/appcontext.h"
#include "shell/commanddispatcher.h"
#include "shell/shellwindows.h"
#include "shell/tdebarkation.h"
#include "shell/tmain.h"
#include "shell/windowregistry.h"
#include "widgets/chineselocale.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>

namespace {

void writeDemoCompany(const DatabaseConfig &config, QTextStream &out)
{
    TData data(config);
    const DemoCompany::Summary demo = DemoCompany(data.businessDatabase()).create();
    out << QStringLiteral("已写入演示公司：物料 %1 种（%2 个物料组），仓库 %3 个，部门 %4 个，职员 %5 人，供应商 %6 家，客户 %7 家，用户 %8 个")
               .arg(demo.materials)
               .arg(demo.materialGroups)
               .arg(demo.warehouses)
               .arg(demo.departments)
               .arg(demo.staff)
               .arg(demo.suppliers)
               .arg(demo.customers)
               .arg(demo.users)
        << Qt::endl;
    const DemoDocuments::Summary documents = DemoDocuments(data.businessDatabase()).create();
    out << QStringLiteral("已写入演示单据：%1 张（%2 行，其中红字 %3 张，已审核 %4 张），截至今天的三个月")
               .arg(documents.documents)
               .arg(documents.lines)
               .arg(documents.red)
               .arg(documents.audited)
        << Qt::endl;
}

// --init-database creates an empty company; with --demo it also gets the
// master file of a small furniture maker and three months of its documents.
int initDatabase(bool withDemo)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    const DatabaseConfig config = AppSettings().databaseConfig();
    DatabaseInitializer::Options options;
    options.adminPassword = DatabaseInitializer::adminPasswordSetting();
    try {
        const QStringList created = DatabaseCreator(config).create(options);
        for (const QString &line : created)
            out << QStringLiteral("已创建") << line << Qt::endl;
    } catch (const DatabaseError &error) {
        err << QStringLiteral("创建数据库失败：") << error.message() << Qt::endl;
        return 1;
    }
    if (!withDemo)
        return 0;
    try {
        writeDemoCompany(config, out);
        return 0;
    } catch (const DatabaseError &error) {
        err << QStringLiteral("写入演示数据失败：") << error.message() << Qt::endl;
        return 1;
    }
}

void registerWindows()
{
    WindowRegistry &registry = WindowRegistry::instance();
    registerShellWindows(registry);
    registerMasterDataWindows(registry);
    registerDocumentsWindows(registry);
    registerQueriesWindows(registry);
    registerReportsWindows(registry);
    registerPrintWindows(registry);
    registerAdminWindows(registry);
    registerBomWindows(registry);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--init-database")) {
        QCoreApplication app(argc, argv);
        return initDatabase(QCoreApplication::arguments().contains(QStringLiteral("--demo")));
    }
    QApplication app(argc, argv);
    ChineseLocale::install(app);

    {
        TDebarkation splash;
        splash.show();
        splash.repaint();
        splash.holdTwoSeconds();
    }

    registerWindows();
    AppContext context;
    Tmain mainWindow(context);
    if (!mainWindow.runlogin())
        return 0;
    // The about window is made now and kept hidden until 关于 shows it.
    mainWindow.dispatcher().dialog(QStringLiteral("Tgy"));
    // Sized to the screen first, for window managers that ignore maximising.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.showMaximized();
    return app.exec();
}
