/*
 * Computes offsets, not new positions: both functions return one QPointF per input box, index for
 * index, and never change the boxes. align keeps the first box still and moves each other box
 * along one axis so the chosen edge or centre matches it. distribute sorts boxes by their leading
 * edge and shifts only the inner ones so every gap is equal. Boxes are normalized before
 * measuring, so a line drawn right to left counts by its true extent.
 */
#include "print/selectionarranger.h"

#include <algorithm>
#include <numeric>

QList<QPointF> SelectionArranger::align(const QList<QRectF> &boxes, Edge edge)
{
    // Every entry starts at (0,0), so the anchor and the axis not being aligned report no move;
    // fewer than two boxes leave nothing to line up.
    QList<QPointF> moves(boxes.size());
    if (boxes.size() < 2)
        return moves;
    const QRectF anchor = boxes.first().normalized();
    for (int i = 1; i < boxes.size(); ++i) {
        const QRectF box = boxes.at(i).normalized();
        switch (edge) {
        case Edge::Left:
            // Example: anchor left 10 and box left 25 give an x move of -15, with y staying 0.
            moves[i].setX(anchor.left() - box.left());
            break;
        case Edge::HorizontalCentre:
            moves[i].setX(anchor.center().x() - box.center().x());
            break;
        case Edge::Right:
            moves[i].setX(anchor.right() - box.right());
            break;
        case Edge::Top:
            moves[i].setY(anchor.top() - box.top());
            break;
        case Edge::VerticalCentre:
            moves[i].setY(anchor.center().y() - box.center().y());
            break;
        case Edge::Bottom:
            moves[i].setY(anchor.bottom() - box.bottom());
            break;
        }
    }
    return moves;
}

QList<QPointF> SelectionArranger::distribute(const QList<QRectF> &boxes, Qt::Orientation orientation)
{
    QList<QPointF> moves(boxes.size());
    if (boxes.size() < 3)
        return moves;
    const bool horizontal = orientation == Qt::Horizontal;
    const auto start = [&](const QRectF &box) { return horizontal ? box.normalized().left() : box.normalized().top(); };
    const auto length = [&](const QRectF &box) {
        return horizontal ? box.normalized().width() : box.normalized().height();
    };
    // Indices are ranked by leading edge; stable_sort keeps input order for equal starts, so which
    // tied box counts as outermost is predictable.
    QList<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return start(boxes.at(a)) < start(boxes.at(b)); });
    const QRectF &first = boxes.at(order.first());
    const QRectF &last = boxes.at(order.last());
    double occupied = 0;
    for (const QRectF &box : boxes)
        occupied += length(box);
    const double span = start(last) + length(last) - start(first);
    // The free space is shared over n-1 gaps. Example: lefts 0, 30 and 100 with widths 10, 10 and
    // 20 give span 120, occupied 40 and gap 40, so the middle box goes to 50, a move of 20. Boxes
    // that together are longer than the span give a negative gap.
    const double gap = (span - occupied) / (boxes.size() - 1);
    double next = start(first) + length(first) + gap;
    // Only inner boxes move, and each move is stored at the box's original index, not its sorted
    // position.
    for (int i = 1; i < order.size() - 1; ++i) {
        const QRectF &box = boxes.at(order.at(i));
        const double shift = next - start(box);
        moves[order.at(i)] = horizontal ? QPointF(shift, 0) : QPointF(0, shift);
        next += length(box) + gap;
    }
    return moves;
}
