// Pictures of the navigation board: banner, bottom strip, page buttons, the
// picture buttons and the small pictures of the report links, one for every
// entry of the board's layout.
#include "shell/boardlayout.h"
#include "tools/picturegen/picturespec.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

using BoardLayout::Glyph;

// Colours for the banner, page buttons and lone button; the two backgrounds below come from
// BoardLayout, so pictures and layout share the same values.
const QColor Navy(0x1d, 0x4e, 0x89);
const QColor NavyLight(0x2b, 0x63, 0xa3);
const QColor Ink(0x1f, 0x3a, 0x5f);
const QColor Carton(0xe8, 0xb8, 0x6a);
const QColor CartonEdge(0x7a, 0x52, 0x1c);
const QColor PageBackground(BoardLayout::PageBackground);
const QColor ColumnBackground(BoardLayout::ColumnBackground);

// Sized in pixels rather than points, so text has the same size in the image whatever the screen
// resolution.
QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The gradient runs from the area's top-left to bottom-left corner, so colour changes only with
// height: top at the upper edge, bottom at the lower.
void verticalGradient(QPainter &painter, const QRectF &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(area, fill);
}

// The banner: the mark, the system's name and what the board is for. Its
// last column is plain gradient, which the board carries on to the right.
void banner(QPainter &painter, const QSize &size)
{
    // Drawing order matters: gradient, then the translucent circles (alpha 18 of 255, radius 150),
    // then the mark and text. Centres at y -30 and -20 lie above the picture, so only their lower
    // halves show.
    verticalGradient(painter, QRectF(QPointF(0, 0), QSizeF(size)), NavyLight, Navy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 18));
    for (const QPointF &centre : {QPointF(1150, -30), QPointF(1290, 115), QPointF(1650, -20), QPointF(1790, 120)})
        painter.drawEllipse(centre, 150, 150);
    // With this 72-pixel width the shelf's unit is 72 / 6 = 12 pixels.
    PictureStyle::shelf(painter, QRectF(30, 14, 72, 58), Carton, CartonEdge);
    painter.setPen(QColor(0, 0, 0, 70));
    painter.setFont(font(30, true));
    painter.drawText(QRect(130, 10, 600, 46).translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("启衡仓库管理系统"));
    painter.setPen(Qt::white);
    painter.drawText(QRect(130, 10, 600, 46), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("启衡仓库管理系统"));
    // A lighter blue subtitle, two pixels further in than the title, in a 24-pixel row below it.
    painter.setPen(QColor(0xc8, 0xd8, 0xec));
    painter.setFont(font(14, false));
    painter.drawText(QRect(132, 56, 700, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("系统导航  ·  入库  ·  出库  ·  仓库  ·  基础资料  ·  系统设置"));
    // Keep the last column free of the decorations.
    verticalGradient(painter, QRectF(size.width() - 2, 0, 2, size.height()), NavyLight, Navy);
}

// Both text rows start 28 pixels in and are 40 narrower than the strip, leaving 12 pixels on the
// right. A one-pixel line in a darker blue marks the top edge.
void strip(QPainter &painter, const QSize &size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), ColumnBackground);
    painter.fillRect(QRect(0, 0, size.width(), 1), QColor(0xb4, 0xc8, 0xe0));
    painter.setPen(Ink);
    painter.setFont(font(13, false));
    painter.drawText(QRect(28, 12, size.width() - 40, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("点击左侧按钮切换页面；点击图片按钮打开单据、查询和资料窗口，点击右侧链接打开报表。"));
    painter.setPen(QColor(0x5b, 0x6f, 0x88));
    painter.setFont(font(12, false));
    painter.drawText(QRect(28, 38, size.width() - 40, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("启衡软件  ·  采购 · 生产 · 销售 · 库存"));
}

// The disc is inset 3 pixels on every side; the shelf covers the middle half of the width from 22%
// of the height, so for a size S its unit is S * 0.5 / 6.
void loneButton(QPainter &painter, const QSize &size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), ColumnBackground);
    QPainterPath disc;
    disc.addEllipse(QRectF(3, 3, size.width() - 6, size.height() - 6));
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, NavyLight);
    fill.setColorAt(1, Navy);
    painter.fillPath(disc, fill);
    PictureStyle::shelf(painter, QRectF(size.width() * 0.25, size.height() * 0.22, size.width() * 0.5,
                                        size.height() * 0.5),
                        Carton, CartonEdge);
}

// The closure captures caption and selected by value, so it stays usable after the call returns.
std::function<void(QPainter &, const QSize &)> pageButton(const QString &caption, bool selected)
{
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), ColumnBackground);
        // Insets are 6 on the left and 2 top and bottom; the right inset of 6 applies only when
        // unselected. Example: at width 200 the selected body runs from 6 to 200, the unselected
        // one from 6 to 194.
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(6, 2, selected ? 0 : -6, -2);
        QPainterPath path;
        path.addRoundedRect(body, 5, 5);
        // The selected face is a rounded gradient, then a six-pixel square strip over its right
        // end, which makes the right corners square against the picture edge. The unselected face
        // gets a pale gradient and a thin outline instead.
        if (selected) {
            QLinearGradient fill(0, 0, 0, size.height());
            fill.setColorAt(0, NavyLight);
            fill.setColorAt(1, Navy);
            painter.fillPath(path, fill);
            // The selected button reaches into the page it shows.
            painter.fillRect(QRectF(body.right() - 6, body.top(), 6, body.height()), Navy);
        } else {
            QLinearGradient fill(0, 0, 0, size.height());
            fill.setColorAt(0, QColor(0xfb, 0xfd, 0xff));
            fill.setColorAt(1, QColor(0xe6, 0xee, 0xf8));
            painter.fillPath(path, fill);
            painter.setPen(QPen(QColor(0xa9, 0xbf, 0xdb), 1));
            painter.drawPath(path);
        }
        // A dot of radius 4, 16 pixels inside the body and centred vertically (orange when
        // selected); the caption starts 30 pixels in so it clears the dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected ? QColor(0xf2, 0xb5, 0x4a) : NavyLight);
        painter.drawEllipse(QPointF(body.left() + 16, body.center().y()), 4, 4);
        painter.setPen(selected ? Qt::white : Ink);
        painter.setFont(font(15, true));
        painter.drawText(body.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    };
}

// A carton seen from the front, the base of several glyphs.
void carton(QPainter &painter, const QRectF &box)
{
    // The lid line sits at 30% of the height. Example: box top -2 and height 18 put it at y 3.4.
    painter.drawRoundedRect(box, 2, 2);
    painter.drawLine(QPointF(box.left(), box.top() + box.height() * 0.3), QPointF(box.right(), box.top() + box.height() * 0.3));
}

// Dividing the offset by its length gives a unit direction; the normal is that direction turned by
// a right angle. Each barb ends 6 units back along the line and 6 to the side, so both meet the
// shaft at 45 degrees.
void arrow(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    const qreal head = 6;
    painter.drawLine(to, to - direction * head + normal * head);
    painter.drawLine(to, to - direction * head - normal * head);
}

// All sizes scale with scale: a head of radius 5 centred 9 above centre, and shoulders as one
// curve from (-10, 11) to (10, 11) with control points at y -2.
void person(QPainter &painter, QPointF centre, qreal scale)
{
    painter.drawEllipse(centre + QPointF(0, -9 * scale), 5 * scale, 5 * scale);
    QPainterPath body;
    body.moveTo(centre + QPointF(-10 * scale, 11 * scale));
    body.cubicTo(centre + QPointF(-10 * scale, -2 * scale), centre + QPointF(10 * scale, -2 * scale),
                 centre + QPointF(10 * scale, 11 * scale));
    painter.drawPath(body);
}

// The glyph of a picture button, drawn in white into a square of about 40 pixels.
void glyph(QPainter &painter, Glyph kind, const QRectF &area)
{
    // After the translate every glyph is drawn around (0, 0), with coordinates within about 20 of
    // it to fit the square. save and restore undo the pen, brush and translation, including the
    // thicker pen some cases set, so the caller's painter state is unchanged.
    painter.save();
    painter.translate(area.center());
    painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    // Receipt and Issue share the carton; the arrow points down into it for Receipt and up out of
    // it for Issue.
    case Glyph::Receipt:
        carton(painter, QRectF(-14, -2, 28, 18));
        arrow(painter, QPointF(0, -20), QPointF(0, 4));
        break;
    case Glyph::Issue:
        carton(painter, QRectF(-14, -2, 28, 18));
        arrow(painter, QPointF(0, 6), QPointF(0, -20));
        break;
    case Glyph::Query:
        painter.drawEllipse(QPointF(-4, -4), 11, 11);
        // The handle uses a thicker pen; it lasts only until restore.
        painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(15, 15));
        break;
    case Glyph::Transfer:
        arrow(painter, QPointF(-16, -7), QPointF(16, -7));
        arrow(painter, QPointF(16, 7), QPointF(-16, 7));
        break;
    case Glyph::Stock:
        carton(painter, QRectF(-17, 2, 16, 14));
        carton(painter, QRectF(1, 2, 16, 14));
        carton(painter, QRectF(-8, -14, 16, 14));
        break;
    // Gain and Loss share the carton and a bar to its right; only Gain adds the vertical stroke
    // through x 15, turning the bar into a plus.
    case Glyph::Gain:
    case Glyph::Loss:
        carton(painter, QRectF(-16, -10, 24, 20));
        painter.drawLine(QPointF(10, 0), QPointF(20, 0));
        if (kind == Glyph::Gain)
            painter.drawLine(QPointF(15, -5), QPointF(15, 5));
        break;
    case Glyph::Material: {
        QPolygonF top{QPointF(0, -16), QPointF(15, -8), QPointF(0, 0), QPointF(-15, -8)};
        painter.drawPolygon(top);
        painter.drawLine(QPointF(-15, -8), QPointF(-15, 9));
        painter.drawLine(QPointF(15, -8), QPointF(15, 9));
        painter.drawLine(QPointF(0, 0), QPointF(0, 17));
        painter.drawLine(QPointF(-15, 9), QPointF(0, 17));
        painter.drawLine(QPointF(15, 9), QPointF(0, 17));
        break;
    }
    case Glyph::Department:
        painter.drawRect(QRectF(-12, -16, 24, 32));
        for (int row = 0; row < 3; ++row) {
            painter.drawLine(QPointF(-6, -10 + row * 8), QPointF(-2, -10 + row * 8));
            painter.drawLine(QPointF(2, -10 + row * 8), QPointF(6, -10 + row * 8));
        }
        break;
    case Glyph::Warehouse:
        painter.drawPolyline(QPolygonF{QPointF(-18, -2), QPointF(0, -16), QPointF(18, -2)});
        painter.drawRect(QRectF(-14, -4, 28, 20));
        painter.drawRect(QRectF(-6, 4, 12, 12));
        break;
    case Glyph::Staff:
        person(painter, QPointF(0, 2), 1.3);
        break;
    case Glyph::Supplier:
        painter.drawRect(QRectF(-18, -10, 22, 16));
        painter.drawPolyline(QPolygonF{QPointF(4, -4), QPointF(13, -4), QPointF(18, 2), QPointF(18, 6), QPointF(4, 6)});
        painter.drawEllipse(QPointF(-10, 10), 3.5, 3.5);
        painter.drawEllipse(QPointF(11, 10), 3.5, 3.5);
        break;
    case Glyph::Customer:
        person(painter, QPointF(-7, 3), 1.0);
        person(painter, QPointF(9, 1), 1.15);
        break;
    case Glyph::Unit:
        painter.drawRect(QRectF(-18, -6, 36, 12));
        // Ticks stand at -14, -7, 0, 7 and 14; those where i % 14 is zero (-14, 0, 14) reach down
        // to y 2, the other two only to y -1.
        for (int i = -14; i <= 14; i += 7)
            painter.drawLine(QPointF(i, -6), QPointF(i, i % 14 == 0 ? 2 : -1));
        break;
    case Glyph::Users:
        person(painter, QPointF(-4, 2), 1.15);
        painter.drawRoundedRect(QRectF(8, 0, 11, 10), 2, 2);
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 draws the upper half of the
        // ellipse above the small rectangle.
        painter.drawArc(QRectF(9.5, -7, 8, 12), 0, 180 * 16);
        break;
    case Glyph::Calendar:
        painter.drawRoundedRect(QRectF(-15, -12, 30, 28), 3, 3);
        painter.drawLine(QPointF(-15, -4), QPointF(15, -4));
        painter.drawLine(QPointF(-8, -17), QPointF(-8, -9));
        painter.drawLine(QPointF(8, -17), QPointF(8, -9));
        // The white brush fills the three 3-pixel squares at x -9, -2 and 5; it also ends with
        // restore.
        painter.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i)
            painter.drawRect(QRectF(-9 + i * 7, 3, 3, 3));
        break;
    case Glyph::Printer:
        painter.drawRect(QRectF(-9, -16, 18, 9));
        painter.drawRoundedRect(QRectF(-17, -7, 34, 15), 3, 3);
        painter.drawRect(QRectF(-9, 3, 18, 12));
        break;
    case Glyph::Clear:
        painter.drawLine(QPointF(-15, -11), QPointF(15, -11));
        painter.drawLine(QPointF(-5, -15), QPointF(5, -15));
        painter.drawPolyline(QPolygonF{QPointF(-11, -11), QPointF(-9, 16), QPointF(9, 16), QPointF(11, -11)});
        painter.drawLine(QPointF(-3, -5), QPointF(-3, 10));
        painter.drawLine(QPointF(3, -5), QPointF(3, 10));
        break;
    case Glyph::Price:
        painter.drawPolygon(QPolygonF{QPointF(-16, -6), QPointF(-6, -16), QPointF(16, 6), QPointF(6, 16)});
        painter.drawEllipse(QPointF(-7, -7), 2.5, 2.5);
        break;
    }
    painter.restore();
}

// A red button is always red whatever its glyph. The last five glyphs break out of the switch to
// the grey at the end, which also covers any value not listed.
QColor faceOf(const BoardLayout::Button &button)
{
    if (button.red)
        return QColor(0xc2, 0x3b, 0x3b);
    switch (button.glyph) {
    case Glyph::Receipt:
        return QColor(0x2e, 0x8b, 0x57);
    case Glyph::Issue:
        return QColor(0xd0, 0x7a, 0x1e);
    case Glyph::Query:
        return QColor(0x35, 0x74, 0xc0);
    case Glyph::Transfer:
    case Glyph::Stock:
    case Glyph::Gain:
    case Glyph::Loss:
        return QColor(0x1f, 0x86, 0x86);
    case Glyph::Material:
    case Glyph::Department:
    case Glyph::Warehouse:
    case Glyph::Staff:
    case Glyph::Supplier:
    case Glyph::Customer:
    case Glyph::Unit:
        return QColor(0x5d, 0x5f, 0xb8);
    case Glyph::Users:
    case Glyph::Calendar:
    case Glyph::Printer:
    case Glyph::Clear:
    case Glyph::Price:
        break;
    }
    return QColor(0x4a, 0x5a, 0x6e);
}

// Caption, colour, glyph and the red flag are taken out of button first and captured by value, so
// the closure keeps no reference to button.
std::function<void(QPainter &, const QSize &)> pictureButton(const BoardLayout::Button &button)
{
    const QString caption = QString::fromUtf8(button.caption);
    const QColor face = faceOf(button);
    const Glyph kind = button.glyph;
    const bool red = button.red;
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), PageBackground);
        // The body leaves 3 pixels at top and left but 5 at right and bottom, room for the shadow
        // drawn 2 right and 3 down.
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(3, 3, -5, -5);
        QPainterPath path;
        path.addRoundedRect(body, 12, 12);
        // A soft shadow below and to the right.
        painter.fillPath(path.translated(2, 3), QColor(0x9c, 0xab, 0xbe, 110));
        QLinearGradient fill(0, 0, 0, size.height());
        // The face runs from a lighter to a darker shade of its colour, with an even darker
        // outline.
        fill.setColorAt(0, face.lighter(122));
        fill.setColorAt(1, face.darker(112));
        painter.fillPath(path, fill);
        painter.setPen(QPen(face.darker(135), 1.2));
        painter.drawPath(path);
        // The glyph square is 40 pixels, centred across the body, 10 below its top; the caption
        // row starts 58 below the top, under it.
        glyph(painter, kind, QRectF(body.center().x() - 20, body.top() + 10, 40, 40));
        painter.setPen(Qt::white);
        // At least two characters are counted. Size is the body width less 14 divided by that
        // count, at most 17. Example: width 112 and 8 characters give 98 / 8 = 12; 4 characters
        // give 24, capped to 17.
        const int glyphs = qMax(2, int(caption.size()));
        painter.setFont(font(qMin(17, int(body.width() - 14) / glyphs), true));
        painter.drawText(QRectF(body.left() + 4, body.top() + 58, body.width() - 8, 30), Qt::AlignCenter, caption);
        // Red buttons get a white pill of 30 by 17, 6 pixels inside the top-right corner, labelled
        // in a darker shade of the face.
        if (red) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(body.right() - 36, body.top() + 6, 30, 17), 8, 8);
            painter.setPen(face.darker(110));
            painter.setFont(font(11, true));
            painter.drawText(QRectF(body.right() - 36, body.top() + 6, 30, 17), Qt::AlignCenter, QStringLiteral("红字"));
        }
    };
}

// Inner coordinates are fixed numbers reaching up to x 19 and do not scale with size; only the
// sheet outline follows size, inset 3.5 at the sides and 1.5 at top and bottom.
std::function<void(QPainter &, const QSize &)> linkIcon(BoardLayout::LinkKind kind)
{
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        const QRectF sheet(3.5, 1.5, size.width() - 7, size.height() - 3);
        switch (kind) {
        case BoardLayout::LinkKind::Detail:
            painter.setPen(QPen(QColor(0x35, 0x74, 0xc0), 1.2));
            painter.setBrush(QColor(0xea, 0xf2, 0xfc));
            painter.drawRoundedRect(sheet, 1.5, 1.5);
            // Four rows at y 5.5, 9, 12.5 and 16, each 3 pixels inside the sheet's sides.
            for (int i = 0; i < 4; ++i)
                painter.drawLine(QPointF(sheet.left() + 3, 5.5 + i * 3.5), QPointF(sheet.right() - 3, 5.5 + i * 3.5));
            break;
        case BoardLayout::LinkKind::Summary:
            painter.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 1.2));
            painter.setBrush(QColor(0xe8, 0xf5, 0xec));
            painter.drawRoundedRect(sheet, 1.5, 1.5);
            painter.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 1.6));
            painter.drawPolyline(QPolygonF{QPointF(13.5, 5), QPointF(7, 5), QPointF(11, 10), QPointF(7, 15), QPointF(13.5, 15)});
            break;
        case BoardLayout::LinkKind::Statistics:
            // Three bars of width 4 share a bottom at y 18 with heights 8, 14 and 11, over a grey
            // base line at 18.5.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xd0, 0x7a, 0x1e));
            painter.drawRect(QRectF(3, 10, 4, 8));
            painter.setBrush(QColor(0x35, 0x74, 0xc0));
            painter.drawRect(QRectF(8.5, 4, 4, 14));
            painter.setBrush(QColor(0x2e, 0x8b, 0x57));
            painter.drawRect(QRectF(14, 7, 4, 11));
            painter.setPen(QPen(QColor(0x55, 0x60, 0x6e), 1));
            painter.drawLine(QPointF(1.5, 18.5), QPointF(19, 18.5));
            break;
        }
    };
}

} // namespace

// Three fixed pictures come first. Then, per page in Pages order: the page button unselected and
// selected, one picture per button, then one icon per link, taking date, month and statistics
// links in that order.
QList<PictureSpec> boardPictures()
{
    // The banner is 2000 pixels wide; its height, and the strip's, come from the layout.
    QList<PictureSpec> pictures = {
        {QString::fromUtf8(BoardLayout::Banner), QSize(2000, BoardLayout::BannerHeight), banner},
        {QString::fromUtf8(BoardLayout::Strip), QSize(1280, BoardLayout::StripHeight), strip},
        {QString::fromUtf8(BoardLayout::LoneButton), QSize(BoardLayout::LoneButtonSize, BoardLayout::LoneButtonSize),
         loneButton},
    };
    const QSize pageButtonSize(BoardLayout::ColumnWidth, BoardLayout::PageButtonHeight);
    const QSize buttonSize(BoardLayout::ButtonWidth, BoardLayout::ButtonHeight);
    const QSize iconSize(BoardLayout::LinkIconSize, BoardLayout::LinkIconSize);
    // Page buttons are numbered from 1 in page order; tag goes up once per page, after both
    // pictures of that page's button.
    int tag = 1;
    for (const BoardLayout::Page &page : BoardLayout::Pages) {
        const QString name = QString::fromUtf8(page.name);
        pictures.append({BoardLayout::pageButtonPicture(tag, false), pageButtonSize, pageButton(name, false)});
        pictures.append({BoardLayout::pageButtonPicture(tag, true), pageButtonSize, pageButton(name, true)});
        ++tag;
        for (const BoardLayout::Button &button : page.buttons)
            pictures.append({BoardLayout::pictureOf(button), buttonSize, pictureButton(button)});
        for (const auto &links : {page.dateLinks, page.monthLinks, page.statisticsLinks}) {
            for (const BoardLayout::Link &link : links)
                pictures.append({BoardLayout::pictureOf(link), iconSize, linkIcon(link.kind)});
        }
    }
    return pictures;
}
