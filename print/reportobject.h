#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

// One thing drawn on a band: a text, a line or a rectangle. Geometry is in
// millimetres from the top left corner of its band. A text holds literal
// characters and expressions in brackets ("编号：[主表.FBillNo]"); see
// ReportExpression.
struct ReportObject
{
    enum class Type { Text, Line, Rectangle };

    // Sides of a text's frame; combine them.
    enum FrameSide { NoFrame = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

    Type type = Type::Text;
    QString name;
    // A line runs from the top left corner to the bottom right one: a
    // horizontal line has height 0, a vertical one width 0.
    QRectF geometry;
    QString text;
    QString fontFamily;   // empty: the report's CJK font
    double fontSize = 10; // points
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    int frame = NoFrame;    // FrameSide bits, texts only
    double lineWidth = 0.2; // millimetres, for frames, lines and rectangles
    // "%8.2n" (two places, grouped), "%10.3f" (three places) for numbers;
    // "yyyy-MM-dd", "yyyy年M月d日" for dates. Empty: numbers as they are,
    // dates as yyyy-MM-dd.
    QString format;

    static ReportObject textAt(const QRectF &geometry, const QString &text,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static ReportObject lineFrom(const QPointF &from, const QPointF &to);
    static ReportObject rectangle(const QRectF &geometry);

    friend bool operator==(const ReportObject &, const ReportObject &) = default;
};
