#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

// One JPEG the programs load: where it goes below the "picture" folder, its
// size in pixels, and how it is drawn.
struct PictureSpec
{
    QString path;
    QSize size;
    std::function<void(QPainter &, const QSize &)> draw;
};

// Drawing helpers shared by the picture lists.
namespace PictureStyle {

// A vertical gradient with a title and an optional subtitle centred on it.
std::function<void(QPainter &, const QSize &)> banner(const QString &title, const QString &subtitle, const QColor &top,
                                                       const QColor &bottom);
// A rounded, lightly shaded button face with its caption centred, on white.
std::function<void(QPainter &, const QSize &)> button(const QString &caption, const QColor &face,
                                                       const QColor &text = Qt::white);
// Draws only the face and caption of such a button over what is already painted.
void drawButtonFace(QPainter &painter, const QSize &size, const QString &caption, const QColor &face,
                    const QColor &text);
// A row of stacked cartons on a shelf, the mark of the system, standing on the bottom of the area.
void shelf(QPainter &painter, const QRectF &area, const QColor &carton, const QColor &edge);
// A flat background, optionally with a caption in a corner.
std::function<void(QPainter &, const QSize &)> plain(const QColor &color, const QString &caption = QString());

} // namespace PictureStyle

// The picture lists, one per program part.
QList<PictureSpec> shellPictures();
QList<PictureSpec> kioskPictures();
QList<PictureSpec> boardPictures();
