/*
 * Base widget for the kiosk's full-screen windows. It loads its background picture once, at
 * construction, and paints it over a fixed blue fill. It also gives subclasses helpers for picture
 * buttons and touch-sized fonts. Mouse releases on text boxes registered through watchTextBox pass
 * through eventFilter, which selects the box's text and emits keyboardRequested so an owner can
 * show the on-screen keyboard. showOnTop stretches the window to the screen it is on before going
 * full screen.
 */
#include "kiosk/kioskscreen.h"

#include "kiosk/kioskgeometry.h"
#include "widgets/picturefolder.h"
#include "widgets/timagebutton.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace kiosk {

KioskScreen::KioskScreen(const QString &background, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_background(PictureFolder::load(background))
{
    // The design size is only the starting size; showOnTop later stretches the window to its
    // screen's geometry.
    resize(KioskGeometry::ScreenWidth, KioskGeometry::ScreenHeight);
}

Timagebutton *KioskScreen::pictureButton(const char *picture, const QRect &geometry, const QString &name)
{
    auto *button = new Timagebutton(this);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setGeometry(geometry);
    button->setPicture(PictureFolder::load(QString::fromUtf8(picture)));
    return button;
}

void KioskScreen::showOnTop()
{
    if (QScreen *screen = this->screen())
        setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void KioskScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill shows wherever the picture is missing or smaller than the window, so it is drawn
    // first and the picture covers it.
    painter.fillRect(rect(), QColor(0x1d, 0x4e, 0x89));
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

void KioskScreen::watchTextBox(QLineEdit *box)
{
    box->installEventFilter(this);
}

bool KioskScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *box = qobject_cast<QLineEdit *>(watched)) {
            // Let the box place its cursor first, then select everything.
            QGuiApplication::inputMethod()->commit();
            // A zero timer runs selectAll after the box has handled this release, which would
            // otherwise place the cursor over the selection. Because the box is the context, the
            // call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
            emit keyboardRequested();
        }
    }
    // The event is never consumed, so the box still receives the release.
    return QWidget::eventFilter(watched, event);
}

QFont KioskScreen::screenFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace kiosk
