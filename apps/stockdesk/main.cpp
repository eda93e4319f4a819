/*
 * The stockdesk entry point. It parses the command line before any application object exists and
 * then picks one run: creating the company database, optionally with demo data; printing documents
 * to PDF; or the desktop. Each run makes the smallest Qt application it needs: QCoreApplication
 * for help, version, argument errors and database creation, QGuiApplication on the offscreen
 * platform for PDF, and QApplication for the desktop. The desktop run registers every window
 * family before building the main window and logging in.
 */
#include "admin/adminwindows.h"
#include "bom/bomwindows.h"
#include "data/appsettings.h"
#include "data/databasecreator.h"
#include "data/databaseerror.h"
#include "data/tdata.h"
#include "demo/democompany.h"
#include "demo/demodocuments.h"
#include "documents/documentkind.h"
#include "documents/documentswindows.h"
#include "masterdata/masterdatawindows.h"
#include "print/pdfprintcommand.h"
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
#include "terminalpassword.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>

namespace {

void writeDemoCompany(const DatabaseConfig &config, QTextStream &out)
{
    TData data(config);
    // The company's master data is written first and the documents after it. A DatabaseError from
    // either reaches initDatabase, and the counts of what was written go to standard output.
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
        // Each line returned is printed with the prefix 已创建.
        const QStringList created = DatabaseCreator(config).create(options);
        for (const QString &line : created)
            out << QStringLiteral("已创建") << line << Qt::endl;
    } catch (const DatabaseError &error) {
        err << QStringLiteral("创建数据库失败：") << error.message() << Qt::endl;
        // Exit code 1 for a creation or demo failure, 0 otherwise; the demo step runs only after
        // creation succeeded.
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
    // Registration happens before AppContext and Tmain are built, in runDesk.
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

// The options are kept as members, so isSet and value are asked with the same objects that were
// registered.
struct CommandLine
{
    QCommandLineOption initDatabase{QStringLiteral("init-database"),
                                    QStringLiteral("在当前目录创建空的公司数据库（ddd1.mdb 与 qhcksz.mdb），或在服务器上建表；不覆盖已有数据。")};
    QCommandLineOption demo{QStringLiteral("demo"), QStringLiteral("与 --init-database 一起：写入演示公司及其三个月的单据。")};
    QCommandLineOption printPdf{QStringLiteral("print-pdf"),
                                QStringLiteral("把列出的单据按其类别的打印模板打印到一个 PDF 文件，不打开窗口。"),
                                QStringLiteral("OUT.pdf")};
    QCommandLineOption user{QStringLiteral("user"),
                            QStringLiteral("与 --print-pdf 一起：登录的用户代码；密码从终端读入（不回显）或取自环境变量 STOCKDESK_PASSWORD。"),
                            QStringLiteral("CODE")};
    QCommandLineParser parser;

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("启衡仓库管理系统"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({initDatabase, demo, printPdf, user});
        parser.addPositionalArgument(QStringLiteral("BILLNO"), QStringLiteral("与 --print-pdf 一起：要打印的单据编号。"),
                                     QStringLiteral("[BILLNO...]"));
    }

    // Why the arguments cannot be run; empty when they can.
    QString problem() const
    {
        // Rules are tried in order, and the first that fails is returned. For example,
        // "--print-pdf out.pdf 123" without --user gives the message that --user is needed.
        const bool printing = parser.isSet(printPdf);
        if (parser.isSet(demo) && !parser.isSet(initDatabase))
            return QStringLiteral("--demo 只能与 --init-database 一起使用。");
        if (parser.isSet(user) && !printing)
            return QStringLiteral("--user 只能与 --print-pdf 一起使用。");
        if (printing && parser.isSet(initDatabase))
            return QStringLiteral("--print-pdf 不能与 --init-database 一起使用。");
        if (printing && !parser.isSet(user))
            return QStringLiteral("--print-pdf 需要 --user。");
        if (printing && parser.positionalArguments().isEmpty())
            return QStringLiteral("--print-pdf 需要至少一个单据编号。");
        // Positional arguments are allowed only as bill numbers for --print-pdf.
        if (!printing && !parser.positionalArguments().isEmpty())
            return QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return QString();
    }
};

// Converts argv with the local 8-bit codec, because parsing happens before any application object
// exists.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int printPdf(const CommandLine &command)
{
    QTextStream err(stderr);
    PdfPrintCommand::Request request;
    request.output = command.parser.value(command.printPdf);
    request.userCode = command.parser.value(command.user);
    request.billNumbers = command.parser.positionalArguments();
    // The environment variable takes precedence; the terminal is asked only when it is empty or
    // unset.
    request.password = qEnvironmentVariable("STOCKDESK_PASSWORD");
    if (request.password.isEmpty())
        request.password = readTerminalPassword(QStringLiteral("密码："));
    // Maps a document kind code to kind->permissionText(7); an unknown code gives an empty string.
    const PdfPrintCommand print(AppSettings().databaseConfig(), [](int kindCode) {
        const DocumentKind *kind = DocumentKind::forCode(kindCode);
        return kind ? kind->permissionText(7) : QString();
    });
    // The exit code is whatever run returns, with its messages written to standard error.
    return print.run(request, err);
}

int runDesk(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChineseLocale::install(app);

    {
        // The splash lives in its own scope, so it is destroyed before registration and login.
        TDebarkation splash;
        splash.show();
        splash.repaint();
        splash.holdTwoSeconds();
    }

    registerWindows();
    AppContext context;
    Tmain mainWindow(context);
    // A login that is cancelled or fails ends the program with code 0.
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("stockdesk"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STOCK_VERSION));
    CommandLine command;
    // parse, unlike process, never exits by itself, so errors, help and version are handled below.
    const bool parsed = command.parser.parse(argumentsOf(argc, argv));
    const QString problem = parsed ? command.problem() : command.parser.errorText();
    if (!problem.isEmpty() || command.parser.isSet(QStringLiteral("help")) || command.parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        if (!problem.isEmpty()) {
            QTextStream(stderr) << problem << Qt::endl << Qt::endl << command.parser.helpText();
            // Argument errors print the problem and the help text to standard error and exit with
            // 2.
            return 2;
        }
        if (command.parser.isSet(QStringLiteral("version"))) {
            QTextStream(stdout) << "stockdesk " << QCoreApplication::applicationVersion() << Qt::endl;
            return 0;
        }
        QTextStream(stdout) << command.parser.helpText();
        return 0;
    }
    if (command.parser.isSet(command.initDatabase)) {
        QCoreApplication app(argc, argv);
        return initDatabase(command.parser.isSet(command.demo));
    }
    if (command.parser.isSet(command.printPdf)) {
        // No window and no display: fonts and the PDF writer need only the offscreen platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return printPdf(command);
    }
    // Anything not handled above opens the desktop.
    return runDesk(argc, argv);
}
