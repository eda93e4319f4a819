/*
 * Draws and drives a board report link. An icon sits at the left, centred vertically, and its text
 * follows after a fixed gap: black, blue and underlined while lit, or grey when disabled. Pointing
 * by mouse or by Tab focus emits pointedAt with the tag for the board to light. A left press
 * released inside, Enter, Return, Space and the accessible press action all go through click(),
 * which emits clicked only while enabled. An accessibility factory, installed when the first link
 * is built, presents each BoardLink to screen readers as a link.
 */
#include "shell/boardlink.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int IconGap = 6;
const QColor LitColour(0x00, 0x00, 0xff);
const QColor DisabledColour(0x9a, 0xa3, 0xad);

class BoardLinkAccessible : public QAccessibleWidget
{
public:
    explicit BoardLinkAccessible(BoardLink *link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<BoardLink *>(widget())->click();
    }
};

// Qt consults each installed factory per object; returning null for anything but a BoardLink
// leaves other widgets to the default interfaces.
QAccessibleInterface *boardLinkAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("BoardLink") && object && object->isWidgetType())
        return new BoardLinkAccessible(static_cast<BoardLink *>(object));
    return nullptr;
}

} // namespace

BoardLink::BoardLink(const QString &text, int tag, const QPixmap &icon, QWidget *parent)
    : QWidget(parent), m_text(text), m_tag(tag), m_icon(icon)
{
    // A function-local static runs the lambda once per process, so only the first link installs
    // the factory, however many are made.
    static const bool accessibleAsLink = [] {
        QAccessible::installFactory(boardLinkAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsLink);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BoardLink::setLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

QFont BoardLink::textFont() const
{
    QFont f = font();
    f.setUnderline(m_lit);
    return f;
}

QSize BoardLink::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    // A null icon still reserves a 20-pixel square, as paintEvent does, so its text lines up with
    // links that have one. The height adds 6 to the taller of icon and text.
    const int iconSide = m_icon.isNull() ? 20 : m_icon.deviceIndependentSize().toSize().height();
    return {iconSide + IconGap + metrics.horizontalAdvance(m_text) + 4, qMax(iconSide, metrics.height()) + 6};
}

void BoardLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize iconSize = m_icon.isNull() ? QSize(20, 20) : m_icon.deviceIndependentSize().toSize();
    const QRect iconRect(QPoint(0, (height() - iconSize.height()) / 2), iconSize);
    if (!m_icon.isNull())
        painter.drawPixmap(iconRect, m_icon);
    painter.setFont(textFont());
    painter.setPen(!isEnabled() ? DisabledColour : m_lit ? LitColour : QColor(Qt::black));
    // Text starts IconGap pixels past the icon's right edge: a 20-wide icon has right() = 19, so
    // the text begins at x = 26.
    const QRect textRect = rect().adjusted(iconRect.right() + 1 + IconGap, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
    if (hasFocus()) {
        // The dotted focus frame hugs the drawn text, widened by 2 pixels and heightened by 1 on
        // each side, rather than framing the whole widget.
        QRect box = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text).adjusted(-2, -1, 2, 1);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(box);
    }
}

void BoardLink::enterEvent(QEnterEvent *)
{
    emit pointedAt(m_tag);
}

void BoardLink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void BoardLink::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared on every release, so a release of another button, or one dragged outside
    // the link, ends the press without clicking.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (event->button() == Qt::LeftButton && wasPressed && rect().contains(event->position().toPoint()))
        click();
}

void BoardLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardLink::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Reaching a link by keyboard points at it; the focus a window hands its
    // first control when it opens does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        emit pointedAt(m_tag);
    // Repaints so the dotted focus frame appears; focusOutEvent repaints to remove it.
    update();
}

void BoardLink::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void BoardLink::click()
{
    if (isEnabled())
        emit clicked();
}
