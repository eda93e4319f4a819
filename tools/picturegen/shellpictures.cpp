// Pictures of the desk program's own windows: splash, login and about.
#include "shell/aboutcontent.h"
#include "tools/picturegen/picturespec.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Sizes are set in pixels, not points, so text keeps the same size in these fixed-size pictures
// whatever the screen resolution.
QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Fills the whole area with a vertical blend: the top colour at the top edge, the bottom colour at
// the bottom edge, and the same colour across each row.
void gradient(QPainter &painter, const QRect &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.fillRect(area, fill);
}

// The splash picture has a dark blue blend and the shelf mark on the left. Three lines of title
// text sit in a column starting at x 206, with a centred waiting line below and a small
// right-aligned name at the bottom.
void splash(QPainter &painter, const QSize &size)
{
    const QRect all(QPoint(0, 0), size);
    gradient(painter, all, QColor(0x1d, 0x4e, 0x89), QColor(0x0f, 0x2c, 0x52));
    // A light band under the title.
    painter.fillRect(QRect(0, 212, size.width(), 2), QColor(255, 255, 255, 70));
    PictureStyle::shelf(painter, QRectF(38, 60, 150, 118), QColor(0xe8, 0xb8, 0x6a), QColor(0x7a, 0x52, 0x1c));

    painter.setPen(Qt::white);
    painter.setFont(font(34, true));
    // The text column is size.width() - 220 wide, which leaves 14 pixels on the right; at the
    // splash's 492-pixel width that gives 272 pixels.
    painter.drawText(QRect(206, 62, size.width() - 220, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("启衡仓库"));
    painter.setFont(font(26, false));
    painter.drawText(QRect(206, 112, size.width() - 220, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("管理系统"));
    painter.setPen(QColor(0xc8, 0xd8, 0xec));
    painter.setFont(font(13, false));
    painter.drawText(QRect(206, 158, size.width() - 220, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("采购 · 生产 · 销售 · 库存"));

    painter.setFont(font(14, false));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 232, size.width(), 28), Qt::AlignCenter, QStringLiteral("正在启动，请稍候……"));
    painter.setPen(QColor(0x9d, 0xb4, 0xd2));
    painter.setFont(font(11, false));
    // Placed 34 pixels above the bottom edge and inset 16 pixels from the right, so it follows the
    // picture size rather than fixed coordinates.
    painter.drawText(QRect(0, size.height() - 34, size.width() - 16, 24), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("启衡软件"));
}

void login(QPainter &painter, const QSize &size)
{
    const QRect all(QPoint(0, 0), size);
    gradient(painter, all, QColor(0x2b, 0x63, 0xa3), QColor(0x17, 0x3d, 0x6e));
    // The shelf starts at 22% of the width and spans 56%, leaving equal margins on both sides; for
    // the 130-pixel login picture that is x 28.6 with width 72.8.
    PictureStyle::shelf(painter, QRectF(size.width() * 0.22, 22, size.width() * 0.56, 52), QColor(0xe8, 0xb8, 0x6a), QColor(0x7a, 0x52, 0x1c));
    painter.setPen(Qt::white);
    painter.setFont(font(17, true));
    painter.drawText(QRect(0, 84, size.width(), 26), Qt::AlignCenter, QStringLiteral("启衡仓库"));
    painter.setPen(QColor(0xc8, 0xd8, 0xec));
    painter.setFont(font(12, false));
    painter.drawText(QRect(0, 110, size.width(), 20), Qt::AlignCenter, QStringLiteral("用户登录"));
}

void about(QPainter &painter, const QSize &size)
{
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, QColor(0xf5, 0xf7, 0xfb));
    // Only the top 104 pixels get the blue header; the rest keeps the pale fill from the line
    // before.
    gradient(painter, QRect(0, 0, size.width(), 104), QColor(0x1d, 0x4e, 0x89), QColor(0x2b, 0x63, 0xa3));
    PictureStyle::shelf(painter, QRectF(28, 18, 84, 66), QColor(0xe8, 0xb8, 0x6a), QColor(0x7a, 0x52, 0x1c));
    painter.setPen(Qt::white);
    painter.setFont(font(28, true));
    painter.drawText(QRect(136, 18, size.width() - 150, 44), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(AboutContent::Title));
    painter.setPen(QColor(0xc8, 0xd8, 0xec));
    painter.setFont(font(13, false));
    painter.drawText(QRect(136, 62, size.width() - 150, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(AboutContent::Subtitle));

    painter.setPen(QColor(0x33, 0x3d, 0x4a));
    painter.setFont(font(14, false));
    // Feature rows start at y 128 and step down 30 pixels each; each bullet is centred 11 pixels
    // into its 22-pixel text row, so it lines up with the middle of the text.
    int y = 128;
    for (const char *feature : AboutContent::Features) {
        const QString line = QString::fromUtf8(feature);
        painter.setBrush(QColor(0x2b, 0x63, 0xa3));
        // The bullet is drawn with no pen so it has no outline; the text pen is set again right
        // after.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(48, y + 11), 3.5, 3.5);
        painter.setPen(QColor(0x33, 0x3d, 0x4a));
        painter.drawText(QRect(62, y, size.width() - 80, 22), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += 30;
    }
    painter.fillRect(QRect(24, size.height() - 46, size.width() - 48, 1), QColor(0xc5, 0xcd, 0xd8));
    painter.setPen(QColor(0x6b, 0x75, 0x82));
    painter.setFont(font(12, false));
    painter.drawText(QRect(24, size.height() - 40, size.width() - 48, 28), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(AboutContent::Copyright));
    painter.drawText(QRect(24, size.height() - 40, size.width() - 48, 28), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromUtf8(AboutContent::CloseHint));
}

} // namespace

// Each entry pairs an output path, the picture size in pixels and the function that paints it.
QList<PictureSpec> shellPictures()
{
    return {
        {QStringLiteral("shell/debarkation.jpg"), QSize(492, 330), splash},
        {QStringLiteral("shell/login.jpg"), QSize(130, 146), login},
        {QStringLiteral("shell/gy.jpg"), QSize(499, 331), about},
    };
}
