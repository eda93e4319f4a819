/*
 * An invisible widget that emits tapped() on each left-button press; it takes no focus and paints
 * no system background.
 */
#include "kiosk/taparea.h"

#include <QMouseEvent>

TapArea::TapArea(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TapArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit tapped();
}
