/*
 * Paints each tree icon on a fresh 16×16 transparent pixmap at every call: folders for series and
 * assemblies, lined sheets in green or orange for the two product kinds, and a gear for parts.
 * Outlines are a darker shade of the fill colour.
 */
#include "bom/bomicons.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int Size = 16;

QPixmap canvas()
{
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon folder(const QColor &colour)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // A small tab at the top left overlaps the larger body, giving the folder shape.
    painter.drawRoundedRect(QRectF(1.5, 2.5, 6, 3), 1, 1);
    painter.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
    return QIcon(pixmap);
}

QIcon sheet(const QColor &colour, const QColor &mark)
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(160));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    painter.setPen(QPen(mark, 1.5));
    // Three marks, at y = 5, 8 and 11.
    for (int y = 5; y <= 11; y += 3)
        painter.drawLine(QPointF(5, y), QPointF(11, y));
    return QIcon(pixmap);
}

} // namespace

namespace BomIcons {

QIcon series()
{
    return folder(QColor(0x5b, 0x8d, 0xd6));
}

QIcon standardProduct()
{
    return sheet(QColor(0xc8, 0xe6, 0xc9), QColor(0x2e, 0x7d, 0x32));
}

QIcon customerProduct()
{
    return sheet(QColor(0xff, 0xe0, 0xb2), QColor(0xe6, 0x51, 0x00));
}

QIcon assembly()
{
    return folder(QColor(0xb0, 0xbe, 0xc5));
}

QIcon part()
{
    QPixmap pixmap = canvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor steel(0x78, 0x90, 0x9c);
    painter.setPen(QPen(steel.darker(140), 1));
    painter.setBrush(steel);
    // A gear: a ring of teeth around a hub.
    for (int tooth = 0; tooth < 8; ++tooth) {
        painter.save();
        // Each tooth is turned about the centre (8, 8) in 45° steps; its 3×3 square, from −7 to −4
        // above the centre, sits just inside the 16-pixel edge.
        painter.translate(8, 8);
        painter.rotate(tooth * 45.0);
        painter.drawRect(QRectF(-1.5, -7, 3, 3));
        painter.restore();
    }
    painter.drawEllipse(QPointF(8, 8), 5, 5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 8), 2, 2);
    return QIcon(pixmap);
}

} // namespace BomIcons
