/*
 * Builds the kiosk's picture list: three full-screen backgrounds, screen buttons whose corners are
 * cut from the background they sit on, six main-menu buttons, and one or two pictures per keyboard
 * key. Sizes and places come from KioskGeometry, file names from KioskPictures and KeyboardKeys.
 * screenButton redraws a background function shifted by the button's place, so each button entry
 * names both its rectangle and the background it covers. Keys with a state role get an on and an
 * off picture; all other keys get one.
 */
#include "tools/picturegen/picturespec.h"

#include "../../kiosk/keyboardkeys.h"
#include "../../kiosk/kioskgeometry.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Button faces use these: Action for confirming, Paging for paging and menu entries, Quiet for
// secondary actions and off states, Danger for closing and power off, KeyOn for latched keys and
// selected search modes.
const QColor Navy(0x17, 0x3f, 0x73);
const QColor Sky(0x3a, 0x7b, 0xc8);
const QColor Action(0x2e, 0x8b, 0x57);
const QColor Paging(0x35, 0x6c, 0xb0);
const QColor Quiet(0x6b, 0x77, 0x85);
const QColor Danger(0xb8, 0x3b, 0x3b);
const QColor KeyFace(0x4a, 0x55, 0x63);
const QColor KeyOn(0xe0, 0x8a, 0x1e);

// Bold unless asked otherwise, so titles and button captions need only a size.
QFont font(int pixelSize, bool bold = true)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Top-to-bottom gradient from Navy to Sky; all three backgrounds start with it, so button corners
// cut from any of them share it.
void screenGradient(QPainter &painter, const QSize &size)
{
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, Navy);
    gradient.setColorAt(1, Sky);
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

// Translucent black copy drawn first, two pixels down and right, then white on top; the reverse
// order would hide the caption under its shadow.
void title(QPainter &painter, const QRect &area, const QString &text, int pixelSize)
{
    painter.setFont(font(pixelSize));
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(area.translated(2, 2), Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, text);
}

// The panel is near-opaque white (alpha 235 of 255) with 18-pixel corners. The two labels are
// placed in the Login geometry's label rectangles. The hint's rectangle is moved 30 pixels in, so
// it starts at x 30 and 60 pixels above the bottom.
void loginBackground(QPainter &painter, const QSize &size)
{
    namespace G = KioskGeometry::Login;
    screenGradient(painter, size);
    title(painter, QRect(0, 50, size.width(), 90), QStringLiteral("澄岚仓库查询系统"), 54);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(G::Panel), 18, 18);
    painter.fillPath(panel, QColor(255, 255, 255, 235));
    painter.setFont(font(24));
    painter.setPen(Navy);
    painter.drawText(G::CodeLabel, Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(KioskPictures::CodeLabel));
    painter.drawText(G::PasswordLabel, Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromUtf8(KioskPictures::PasswordLabel));
    painter.setFont(font(18, false));
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawText(QRect(0, size.height() - 60, 600, 40).translated(30, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("点按输入框可打开软键盘"));
}

void mainBackground(QPainter &painter, const QSize &size)
{
    screenGradient(painter, size);
    title(painter, QRect(0, 70, size.width(), 90), QStringLiteral("澄岚仓库查询系统"), 54);
    painter.setFont(font(24, false));
    painter.setPen(QColor(255, 255, 255, 220));
    painter.drawText(QRect(0, 160, size.width(), 50), Qt::AlignCenter, QStringLiteral("请选择查询项目"));
}

// A darker 76-pixel bar across the top holds the title, centred in that bar.
void lookupBackground(QPainter &painter, const QSize &size)
{
    screenGradient(painter, size);
    painter.fillRect(QRect(0, 0, size.width(), 76), QColor(0x10, 0x2e, 0x55));
    title(painter, QRect(0, 0, size.width(), 76), QStringLiteral("物料查询"), 36);
}

// A key cap: dark face, light caption; latches and toggles get an orange face while on.
std::function<void(QPainter &, const QSize &)> key(const QString &caption, const QColor &face)
{
    // Both capture lists are by value, so the closure keeps its own caption and colour after the
    // call. The dark fill shows only in the 1.5-pixel margin and the rounded corners around the
    // face.
    return [=](QPainter &painter, const QSize &size) {
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(0x2b, 0x34, 0x40));
        const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, face.lighter(130));
        gradient.setColorAt(1, face);
        QPainterPath path;
        path.addRoundedRect(body, 7, 7);
        painter.fillPath(path, gradient);
        painter.setPen(Qt::white);
        const int glyphs = caption.size();
        // One character or an empty caption gives 28; two to five characters whose first code is
        // above 0x2e80 give 22; all others give 17. Because the one-character test comes first,
        // at(0) is never reached on an empty caption. Example: a five-letter Latin label gets 17,
        // not bold.
        const int pixelSize = glyphs <= 1 ? 28 : glyphs <= 5 && caption.at(0).unicode() > 0x2e80 ? 22 : 17;
        painter.setFont(font(pixelSize, glyphs <= 1));
        painter.drawText(body, Qt::AlignCenter | Qt::TextWordWrap, caption);
    };
}

using Background = void (*)(QPainter &, const QSize &);

// A button whose corners show exactly the part of the screen it covers
// (JPEG has no transparency): the screen is drawn shifted, then the face.
std::function<void(QPainter &, const QSize &)> screenButton(const QString &caption, const QColor &face, const QRect &place,
                                                            Background screen)
{
    // Translating by minus the button's top-left corner puts that screen point at the image
    // origin, so the full-size background drawn next shows exactly the covered part; the rest
    // falls outside the image. The corners match only if place is where the button really appears.
    // restore comes before the face so the face is drawn in the button's own coordinates.
    return [=](QPainter &painter, const QSize &size) {
        painter.save();
        painter.translate(-place.topLeft());
        screen(painter, QSize(KioskGeometry::ScreenWidth, KioskGeometry::ScreenHeight));
        painter.restore();
        PictureStyle::drawButtonFace(painter, size, caption, face, Qt::white);
    };
}

} // namespace

QList<PictureSpec> kioskPictures()
{
    // Every background picture is one whole screen; buttons take the size of their geometry
    // rectangle.
    const QSize screen(KioskGeometry::ScreenWidth, KioskGeometry::ScreenHeight);
    const auto sized = [](const QRect &rect) { return rect.size(); };
    namespace L = KioskGeometry::Login;
    namespace W = KioskGeometry::Lookup;
    namespace P = KioskPictures;
    const auto name = [](const char *file) { return QString::fromUtf8(file); };

    // Each search mode has an On and an Off picture of the same rectangle, differing only in face
    // colour (KeyOn or Quiet).
    QList<PictureSpec> pictures = {
        {name(P::LoginBackground), screen, loginBackground},
        {name(P::MainBackground), screen, mainBackground},
        {name(P::LookupBackground), screen, lookupBackground},
        {name(P::Enter), sized(L::Enter), screenButton(QStringLiteral("进入"), Action, L::Enter, loginBackground)},
        {name(P::LoginKeyboard), sized(L::Keyboard), screenButton(QStringLiteral("软键盘"), Quiet, L::Keyboard, loginBackground)},
        {name(P::Keyboard), sized(W::Keyboard), screenButton(QStringLiteral("软键盘"), Quiet, W::Keyboard, lookupBackground)},
        {name(P::PowerOff), sized(L::PowerOff), screenButton(QStringLiteral("关机"), Danger, L::PowerOff, loginBackground)},
        {name(P::Close), sized(L::Close), screenButton(QStringLiteral("关闭"), Quiet, L::Close, loginBackground)},
        {name(P::Search), sized(W::Search), screenButton(QStringLiteral("查询"), Action, W::Search, lookupBackground)},
        {name(P::Back), sized(W::Back), screenButton(QStringLiteral("返回"), Quiet, W::Back, lookupBackground)},
        {name(P::FirstPage), sized(W::FirstPage), screenButton(QStringLiteral("首页"), Paging, W::FirstPage, lookupBackground)},
        {name(P::PreviousPage), sized(W::PreviousPage), screenButton(QStringLiteral("上一页"), Paging, W::PreviousPage, lookupBackground)},
        {name(P::NextPage), sized(W::NextPage), screenButton(QStringLiteral("下一页"), Paging, W::NextPage, lookupBackground)},
        {name(P::LastPage), sized(W::LastPage), screenButton(QStringLiteral("尾页"), Paging, W::LastPage, lookupBackground)},
        {name(P::ByCodeOn), sized(W::ByCode), screenButton(QStringLiteral("按代码查询"), KeyOn, W::ByCode, lookupBackground)},
        {name(P::ByCodeOff), sized(W::ByCode), screenButton(QStringLiteral("按代码查询"), Quiet, W::ByCode, lookupBackground)},
        {name(P::ByNameOn), sized(W::ByName), screenButton(QStringLiteral("按名称查询"), KeyOn, W::ByName, lookupBackground)},
        {name(P::ByNameOff), sized(W::ByName), screenButton(QStringLiteral("按名称查询"), Quiet, W::ByName, lookupBackground)},
        {name(P::ByModelOn), sized(W::ByModel), screenButton(QStringLiteral("按规格查询"), KeyOn, W::ByModel, lookupBackground)},
        {name(P::ByModelOff), sized(W::ByModel), screenButton(QStringLiteral("按规格查询"), Quiet, W::ByModel, lookupBackground)},
    };
    // Entry i pairs with MainButtons[i], MainCaptions[i] and Main::button(i); the loop runs six
    // times, so those three sources must have at least six entries.
    const QColor mainFaces[6] = {Action, Paging, Paging, Paging, Paging, Quiet};
    for (int i = 0; i < 6; ++i) {
        pictures.append({name(P::MainButtons[i]),
                         QSize(KioskGeometry::Main::ButtonWidth, KioskGeometry::Main::ButtonHeight),
                         screenButton(name(P::MainCaptions[i]), mainFaces[i], KioskGeometry::Main::button(i), mainBackground)});
    }
    // Each key is sized by its own width and the shared key height.
    for (const KeyboardKeys::Key &k : KeyboardKeys::keys) {
        const QSize size(k.width, KeyboardKeys::KeyHeight);
        bool stateKey = false;
        // A key is searched in every statePictures entry; each entry with its role adds an on/off
        // pair, and the key's own picture name then goes unused.
        for (const KeyboardKeys::StatePictures &state : KeyboardKeys::statePictures) {
            if (state.role == k.role) {
                pictures.append({name(state.on), size, key(name(k.label), KeyOn)});
                pictures.append({name(state.off), size, key(name(k.label), KeyFace)});
                stateKey = true;
            }
        }
        if (!stateKey) {
            // Close keys take Danger, Enter keys Action, and every other key the plain dark face.
            const QColor face = k.role == KeyboardKeys::Role::Close ? Danger
                                : k.role == KeyboardKeys::Role::Enter ? Action
                                                                        : KeyFace;
            pictures.append({name(k.picture), size, key(name(k.label), face)});
        }
    }
    return pictures;
}
