#include "widgets/picturefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace PictureFolder {

QString path(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("picture/") + name);
}

QPixmap load(const QString &name)
{
    // The mode and key pictures are swapped on every tap; read each file once.
    static QHash<QString, QPixmap> cache;
    auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QPixmap pixmap(path(name));
    cache.insert(name, pixmap);
    return pixmap;
}

} // namespace PictureFolder
