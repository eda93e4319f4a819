#pragma once

#include <QPixmap>
#include <QString>

// The "picture" folder beside the program, where the build puts the
// generated JPEGs.
namespace PictureFolder {

QString path(const QString &name);
QPixmap load(const QString &name);

} // namespace PictureFolder
