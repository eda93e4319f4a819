/*
 * Starts the warehouse query kiosk. Command-line options are parsed before any application object
 * exists, so help, version and argument errors are handled with a console-only QCoreApplication
 * and never open a window. Otherwise a QApplication with the Chinese locale runs a KioskShell
 * rooted at the program's folder until the shell reports it has finished.
 */
#include "widgets/chineselocale.h"
#include "kiosk/kioskshell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {

// QCommandLineParser::parse needs a string list; argv[0] is kept because the parser takes the
// first entry as the program name.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("stockkiosk"));
    QCoreApplication::setApplicationVersion(QStringLiteral(STOCK_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("澄岚仓库查询系统"));
    parser.addHelpOption();
    parser.addVersionOption();
    const bool parsed = parser.parse(argumentsOf(argc, argv));
    QString problem = parsed ? QString() : parser.errorText();
    if (parsed && !parser.positionalArguments().isEmpty())
        problem = QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(QLatin1Char(' ')));
    if (!problem.isEmpty() || parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        QCoreApplication app(argc, argv);
        if (!problem.isEmpty()) {
            QTextStream(stderr) << problem << Qt::endl << Qt::endl << parser.helpText();
            // Exit status 2 marks a usage error, while the help and version requests return 0.
            return 2;
        }
        if (parser.isSet(QStringLiteral("version")))
            QTextStream(stdout) << "stockkiosk " << QCoreApplication::applicationVersion() << Qt::endl;
        else
            QTextStream(stdout) << parser.helpText();
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("澄岚仓库查询系统"));
    ChineseLocale::install(app);
    const auto shell = kiosk::KioskShell::forProgramFolder(QCoreApplication::applicationDirPath());
    QObject::connect(shell.get(), &kiosk::KioskShell::finished, &app, &QCoreApplication::quit);
    shell->start();
    return app.exec();
}
