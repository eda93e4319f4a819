/*
 * Loads its picture once at construction; each paint stretches it over the whole widget rect, or
 * fills that rect with the fallback colour when loading failed.
 */
#include "shell/picturepanel.h"

#include "widgets/picturefolder.h"

#include <QPainter>

PicturePanel::PicturePanel(const QString &picture, const QColor &fallback, QWidget *parent)
    : QWidget(parent), m_pixmap(PictureFolder::load(picture)), m_fallback(fallback)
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
