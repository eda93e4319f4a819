/*
 * Draws the side panel as a white rounded card with a light border and emits freeSpaceClicked for
 * a left click released inside it.
 */
#include "shell/boardsidepanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

BoardSidePanel::BoardSidePanel(QWidget *parent)
    : QWidget(parent)
{
}

void BoardSidePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset keeps the one-pixel antialiased border inside the widget instead of
    // clipped at its edges.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(card, Qt::white);
    painter.setPen(QColor(0xc9, 0xd6, 0xe6));
    painter.drawPath(card);
}

void BoardSidePanel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the left press makes this panel receive the release; presses of other buttons pass
    // on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void BoardSidePanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit freeSpaceClicked();
}
