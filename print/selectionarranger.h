#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Lines several objects up: each function takes the objects' boxes on the
// sheet (millimetres, any order, lines with their two ends as corners) and
// gives how far each must move. The first box is the one the others follow.
class SelectionArranger
{
public:
    enum class Edge { Left, HorizontalCentre, Right, Top, VerticalCentre, Bottom };

    static QList<QPointF> align(const QList<QRectF> &boxes, Edge edge);
    // Equal gaps between neighbours; the outermost two stay. Needs three boxes.
    static QList<QPointF> distribute(const QList<QRectF> &boxes, Qt::Orientation orientation);
};
