/*
 * Paints the shelf icon for the list at three sizes on a grid of sixteen units, so each size has
 * the same layout: two uprights, three boards, boxes when the shelf is in use, and a dashed
 * outline when it is not.
 */
#include "masterdata/shelficon.h"

#include <QPainter>
#include <QPixmap>

QIcon ShelfIcon::forState(bool inUse)
{
    QIcon icon;
    // With 32, 48 and 64 pixel versions, QIcon picks the nearest one for the list's icon size.
    for (int size : {32, 48, 64})
        icon.addPixmap(draw(inUse, size));
    return icon;
}

QPixmap ShelfIcon::draw(bool inUse, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 48 pixels one unit is 3 pixels, so each upright is 3.6 pixels wide and 42 tall.
    const qreal unit = size / 16.0;
    const QColor frame = inUse ? QColor(0x1f, 0x5f, 0xa8) : QColor(0x80, 0x80, 0x80);
    const QColor board = inUse ? QColor(0x6f, 0xa8, 0xdc) : QColor(0xc8, 0xc8, 0xc8);
    painter.setPen(Qt::NoPen);
    // Uprights.
    painter.setBrush(frame);
    painter.drawRect(QRectF(1 * unit, 1 * unit, 1.2 * unit, 14 * unit));
    painter.drawRect(QRectF(13.8 * unit, 1 * unit, 1.2 * unit, 14 * unit));
    // Boards, and boxes on them when the shelf is used.
    for (int tier = 0; tier < 3; ++tier) {
        // Boards sit at 4.4, 9.0 and 13.6 units down; boxes are drawn above a board's top.
        const qreal top = (4.4 + tier * 4.6) * unit;
        painter.setBrush(board);
        painter.drawRect(QRectF(2.2 * unit, top, 11.6 * unit, 1.0 * unit));
        if (inUse) {
            painter.setBrush(QColor(0xd9, 0x9a, 0x3c));
            painter.drawRect(QRectF(3.0 * unit, top - 2.8 * unit, 3.2 * unit, 2.8 * unit));
            painter.drawRect(QRectF(7.0 * unit, top - 2.2 * unit, 2.6 * unit, 2.2 * unit));
            // The middle tier gets two boxes, the others three.
            if (tier != 1)
                painter.drawRect(QRectF(10.2 * unit, top - 2.8 * unit, 2.8 * unit, 2.8 * unit));
        }
    }
    if (!inUse) {
        // An empty rack is drawn with a dashed outline so it reads as unused even without colour.
        painter.setBrush(Qt::NoBrush);
        // At 32 pixels half a unit is 1 pixel; the pen never gets thinner than that.
        painter.setPen(QPen(frame, qMax(1.0, unit * 0.5), Qt::DashLine));
        painter.drawRect(QRectF(2.6 * unit, 1.6 * unit, 10.8 * unit, 2.2 * unit));
    }
    return pixmap;
}
