/*
 * Paints a board band from its picture, or fills it with the fallback colour when the picture is
 * null.
 */
#include "shell/boardpicture.h"

#include <QImage>
#include <QPainter>

BoardPicture::BoardPicture(const QPixmap &picture, const QColor &fallback, QWidget *parent)
    : QWidget(parent), m_picture(picture), m_fill(fallback)
{
}

void BoardPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), m_fill);
        return;
    }
    // The picture's last column carries on to the right edge.
    const QRect source(QPoint(0, 0), m_picture.size());
    const int width = source.width();
    painter.drawPixmap(QRect(0, 0, width, height()), m_picture, source);
    // Only when the widget is wider than the picture, the one-pixel column at x = width − 1 is
    // stretched over the rest. For example, an 800-wide picture in a 1280-wide band spreads column
    // 799 over 480 pixels.
    if (this->width() > width)
        painter.drawPixmap(QRect(width, 0, this->width() - width, height()), m_picture,
                           QRect(width - 1, 0, 1, source.height()));
}
