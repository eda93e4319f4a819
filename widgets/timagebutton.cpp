/*
 * A picture-only button: it paints its pixmap into the rectangle destinationRect derives from the
 * stretch, proportional, center and hover flags. It tracks hover through enter, leave and enable
 * changes, and emits onclick either on a left press and release inside it or when click() is
 * called. The first constructor installs a process-wide accessibility factory that presents each
 * Timagebutton as a button whose press action calls click().
 */
#include "widgets/timagebutton.h"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A picture button reads as a push button with a "press" action.
class PictureButtonAccessible : public QAccessibleWidget
{
public:
    explicit PictureButtonAccessible(Timagebutton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // The single action is the standard press action, which doAction maps to click().
    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<Timagebutton *>(widget())->click();
    }
};

QAccessibleInterface *pictureButtonAccessible(const QString &className, QObject *object)
{
    // Any other class or a non-widget gets null, so Qt falls back to its other factories and
    // defaults.
    if (className == QLatin1String("Timagebutton") && object && object->isWidgetType())
        return new PictureButtonAccessible(static_cast<Timagebutton *>(object));
    return nullptr;
}

} // namespace

Timagebutton::Timagebutton(QWidget *parent)
    : QWidget(parent)
{
    // A function-local static, so the factory is installed once, by the first button ever
    // constructed.
    static const bool accessibleAsButton = [] {
        QAccessible::installFactory(pictureButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsButton);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Mouse tracking makes mouseMoveEvent fire without a button held, so onmousemove reports every
    // pointer move over the button.
    setMouseTracking(true);
    // The same 105 × 105 that sizeHint gives when autosize is off or there is no picture.
    resize(105, 105);
}

QRect Timagebutton::destinationRect(QSize picture, QSize client, bool stretch, bool proportional, bool center,
                                    bool hovered)
{
    const int w = picture.width();
    const int h = picture.height();
    const int W = client.width();
    const int H = client.height();
    int width = w;
    int height = h;
    // Example: a 200 × 100 picture in a 100 × 100 control with proportional on: w > W, ratio 2, w
    // > h, so width 100 and height 50, which fits; centering moves it by (0, 25), and hover then
    // gives (−2, 23, 100, 50). Without stretch, a proportional picture that already fits keeps its
    // own size.
    if (stretch || (proportional && (w > W || h > H))) {
        if (proportional && w > 0 && h > 0) {
            const double ratio = double(w) / double(h);
            if (w > h) {
                width = W;
                height = int(W / ratio);
                if (height > H) {
                    height = H;
                    width = int(H * ratio);
                }
            } else {
                height = H;
                width = int(H * ratio);
                if (width > W) {
                    width = W;
                    height = int(W / ratio);
                }
            }
        } else {
            width = W;
            height = H;
        }
    }
    QRect rect(0, 0, width, height);
    // Integer halving leaves an odd spare pixel on the right or bottom; a picture larger than the
    // control gets negative offsets.
    if (center)
        rect.translate((W - width) / 2, (H - height) / 2);
    // The hover shift is applied after any centering, whether or not center is on.
    if (hovered)
        rect.translate(-HoverShift, -HoverShift);
    return rect;
}

void Timagebutton::setAutosize(bool on)
{
    m_autosize = on;
    // Only turning autosize on resizes; turning it off keeps the current size.
    if (on && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
}

void Timagebutton::setCenter(bool on)
{
    m_center = on;
    update();
}

void Timagebutton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    if (m_autosize && !m_picture.isNull())
        resize(m_picture.deviceIndependentSize().toSize());
    update();
}

bool Timagebutton::loadPicture(const QString &file)
{
    QPixmap pixmap;
    const bool loaded = pixmap.load(file);
    // The pixmap is set even when loading fails, so a failed load clears any earlier picture.
    setPicture(pixmap);
    return loaded;
}

void Timagebutton::setProportional(bool on)
{
    m_proportional = on;
    update();
}

void Timagebutton::setStretch(bool on)
{
    m_stretch = on;
    update();
}

QRect Timagebutton::pictureRect() const
{
    // The device-independent size lays high-DPI pixmaps out in logical pixels.
    return destinationRect(m_picture.deviceIndependentSize().toSize(), size(), m_stretch, m_proportional, m_center,
                           m_hovered);
}

QSize Timagebutton::sizeHint() const
{
    return m_autosize && !m_picture.isNull() ? m_picture.deviceIndependentSize().toSize() : QSize(105, 105);
}

void Timagebutton::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), m_picture);
}

void Timagebutton::enterEvent(QEnterEvent *)
{
    setHovered(true);
}

void Timagebutton::leaveEvent(QEvent *)
{
    setHovered(false);
}

void Timagebutton::setHovered(bool hovered)
{
    // Repaints and onactivechange happen only on a real change of hover state.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
    emit onactivechange(this);
}

void Timagebutton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void Timagebutton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    // Any button's release clears the pending press, so releasing another button mid-press cancels
    // the left click.
    m_pressed = false;
    if (event->button() == Qt::LeftButton && wasPressed && rect().contains(event->position().toPoint()))
        emit onclick();
}

void Timagebutton::click()
{
    // Emits directly, without the press tracking the mouse path uses.
    emit onclick();
}

void Timagebutton::mouseMoveEvent(QMouseEvent *event)
{
    emit onmousemove(event->modifiers(), event->position().toPoint());
}

void Timagebutton::changeEvent(QEvent *event)
{
    // A disabled or hidden button drops its hover look.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setHovered(false);
    // Passed on so QWidget's own handling of the change still runs.
    QWidget::changeEvent(event);
}
