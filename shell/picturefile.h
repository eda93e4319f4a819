#pragma once

#include <QPixmap>
#include <QString>

// The pictures in the "picture" folder beside the program. A missing or
// unreadable file gives a null pixmap; the windows then paint a plain
// background instead of failing.
class PictureFile
{
public:
    static QString path(const QString &relative);
    static QPixmap load(const QString &relative);
};
