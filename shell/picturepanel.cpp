#include "picturepanel.h"

#include "picturefile.h"

#include <QPainter>

PicturePanel::PicturePanel(const QString &picture, const QColor &fallback, QWidget *parent)
    : QWidget(parent), m_pixmap(PictureFile::load(picture)), m_fallback(fallback)
{
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_pixmap.isNull())
        painter.fillRect(rect(), m_fallback);
    else
        painter.drawPixmap(rect(), m_pixmap);
}
