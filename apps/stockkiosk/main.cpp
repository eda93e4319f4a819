#include "widgets/chineselocale.h"
#include "kiosk/kioskshell.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("澄岚仓库查询系统"));
    ChineseLocale::install(app);
    const auto shell = kiosk::KioskShell::forProgramFolder(QCoreApplication::applicationDirPath());
    QObject::connect(shell.get(), &kiosk::KioskShell::finished, &app, &QCoreApplication::quit);
    shell->start();
    return app.exec();
}
