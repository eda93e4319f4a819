/*
 * Drawing helpers shared by the picture lists. banner, button and plain return closures that
 * capture their arguments by value and draw at whatever size they are given; caption and corner
 * sizes follow that size. button paints white and then calls drawButtonFace, which the kiosk list
 * also calls directly over a drawn background. shelf draws the stacked carton mark used in the
 * board's pictures.
 */
#include "tools/picturegen/picturespec.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace PictureStyle {

namespace {

// The floor of 8 keeps a usable font when size divisions round to very small values.
QFont captionFont(int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(qMax(8, pixelSize));
    font.setBold(bold);
    return font;
}

} // namespace

std::function<void(QPainter &, const QSize &)> banner(const QString &title, const QString &subtitle, const QColor &top,
                                                       const QColor &bottom)
{
    return [=](QPainter &painter, const QSize &size) {
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(QRect(QPoint(0, 0), size), gradient);
        painter.setPen(Qt::white);
        // Title size is the smaller of a sixth of the height and the width divided by the
        // character count plus two, that divisor being at least 4. Example: 400 by 120 and 6
        // characters give min(20, 400 / 8) = 20.
        const int titleSize = qMin(size.height() / 6, size.width() / qMax(4, int(title.size()) + 2));
        painter.setFont(captionFont(titleSize));
        // With a subtitle the title is centred in the upper three fifths, and the subtitle, at
        // half the title size, in a quarter-height band just below.
        const QRect upper(0, 0, size.width(), subtitle.isEmpty() ? size.height() : size.height() * 3 / 5);
        painter.drawText(upper, Qt::AlignCenter, title);
        if (!subtitle.isEmpty()) {
            painter.setFont(captionFont(titleSize / 2, false));
            painter.drawText(QRect(0, size.height() * 3 / 5, size.width(), size.height() / 4), Qt::AlignHCenter | Qt::AlignTop,
                             subtitle);
        }
    };
}

void drawButtonFace(QPainter &painter, const QSize &size, const QString &caption, const QColor &face, const QColor &text)
{
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, face.lighter(125));
    gradient.setColorAt(1, face.darker(115));
    QPainterPath path;
    // Corner radius is a sixth of the shorter side. Caption size is the smaller of a third of the
    // height and four fifths of the width per character, counting at least two. Example: 150 by 60
    // and 4 characters give min(20, 600 / 20) = 20.
    const qreal radius = qMin(size.width(), size.height()) / 6.0;
    path.addRoundedRect(body, radius, radius);
    painter.fillPath(path, gradient);
    painter.setPen(QPen(face.darker(140), 1.5));
    painter.drawPath(path);
    painter.setPen(text);
    const int glyphs = qMax(2, int(caption.size()));
    painter.setFont(captionFont(qMin(size.height() / 3, size.width() * 4 / (5 * glyphs))));
    painter.drawText(body, Qt::AlignCenter, caption);
}

std::function<void(QPainter &, const QSize &)> button(const QString &caption, const QColor &face, const QColor &text)
{
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        drawButtonFace(painter, size, caption, face, text);
    };
}

void shelf(QPainter &painter, const QRectF &area, const QColor &carton, const QColor &edge)
{
    // The stack is six units wide. Rows hold 3, 2 and 1 boxes, each 1.8 units wide at a 2-unit
    // pitch; each higher row starts one unit further right, so its boxes sit over the gaps below.
    // Rows step up 0.95 unit with boxes 0.85 tall. The shelf line reaches 0.3 unit past both
    // sides.
    const qreal unit = area.width() / 6.0;
    const qreal base = area.bottom();
    painter.setPen(QPen(edge, qMax(1.0, unit / 14)));
    painter.setBrush(carton);
    // Bottom row of three, two on top, one crowning the stack.
    for (int row = 0; row < 3; ++row) {
        const int count = 3 - row;
        const qreal left = area.left() + unit * (0.0 + row) ;
        for (int i = 0; i < count; ++i) {
            const QRectF box(left + i * unit * 2.0 + unit * 0.1, base - (row + 1) * unit * 0.95, unit * 1.8, unit * 0.85);
            painter.drawRoundedRect(box, unit / 12, unit / 12);
            painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.top() + box.height() * 0.35));
        }
    }
    painter.setPen(QPen(edge, qMax(2.0, unit / 8)));
    painter.drawLine(QPointF(area.left() - unit * 0.3, base + unit * 0.08), QPointF(area.right() + unit * 0.3, base + unit * 0.08));
}

std::function<void(QPainter &, const QSize &)> plain(const QColor &color, const QString &caption)
{
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), color);
        if (caption.isEmpty())
            return;
        // Black text on light colours (lightness above 128), white otherwise; the font is at least
        // 12 pixels or a twentieth of the height.
        painter.setPen(color.lightness() > 128 ? Qt::black : Qt::white);
        painter.setFont(captionFont(qMax(12, size.height() / 20)));
        painter.drawText(QRect(QPoint(0, 0), size).adjusted(16, 12, -16, -12), Qt::AlignLeft | Qt::AlignTop, caption);
    };
}

} // namespace PictureStyle
