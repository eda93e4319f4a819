/*
 * Sets the default locale to Chinese (China), installs whichever of Qt's zh_CN translation
 * catalogues load from Qt's translations path, and sets a 10-point application font from the first
 * CJK family in a fixed list that is installed.
 */
#include "widgets/chineselocale.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ChineseLocale {

void install(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_zh_CN", "qt_zh_CN"}) {
        // Each translator is parented to the application, so an installed one lives as long as it;
        // one whose catalogue fails to load is deleted right away.
        auto *translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), translations))
            app.installTranslator(translator);
        else
            delete translator;
    }
    // The first family found wins; if none is installed, the application font is left as it was.
    for (const char *family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            QFont font(QString::fromLatin1(family));
            font.setPointSize(10);
            app.setFont(font);
            break;
        }
    }
}

} // namespace ChineseLocale
