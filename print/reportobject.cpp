/*
 * Factory helpers build a text, line or rectangle object; any field they do not take keeps its
 * declared default.
 */
#include "print/reportobject.h"

ReportObject ReportObject::textAt(const QRectF &geometry, const QString &text, Qt::Alignment alignment)
{
    ReportObject object;
    object.type = Type::Text;
    object.geometry = geometry;
    object.text = text;
    object.alignment = alignment;
    return object;
}

ReportObject ReportObject::lineFrom(const QPointF &from, const QPointF &to)
{
    ReportObject object;
    object.type = Type::Line;
    // The two points become the rectangle's corners as given, so the renderer's line from top left
    // to bottom right runs from `from` to `to`.
    object.geometry = QRectF(from, to);
    return object;
}

ReportObject ReportObject::rectangle(const QRectF &geometry)
{
    ReportObject object;
    object.type = Type::Rectangle;
    object.geometry = geometry;
    return object;
}
