#include "appsettings.h"
#include "chineselocale.h"
#include "commanddispatcher.h"
#include "databasecreator.h"
#include "databaseerror.h"
#include "tdebarkation.h"
#include "tmain.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>

namespace {

int initDatabase()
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
        return 0;
    } catch (const DatabaseError &error) {
        err << QStringLiteral("创建数据库失败：") << error.message() << Qt::endl;
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--init-database")) {
        QCoreApplication app(argc, argv);
        return initDatabase();
    }
    QApplication app(argc, argv);
    ChineseLocale::install(app);

    {
        TDebarkation splash;
        splash.show();
        splash.repaint();
        splash.holdTwoSeconds();
    }

    Tmain mainWindow;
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
