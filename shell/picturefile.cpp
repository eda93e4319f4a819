/*
 * Resolves names under the "picture" folder beside the executable and loads them; a failed load
 * leaves the returned pixmap null.
 */
#include "picturefile.h"

#include <QCoreApplication>
#include <QDir>

QString PictureFile::path(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("picture/") + relative);
}

QPixmap PictureFile::load(const QString &relative)
{
    QPixmap pixmap;
    pixmap.load(path(relative));
    return pixmap;
}
