/*
 * Previews one report page. setPage paints the page once into an image scaled for the zoom and the
 * screen's pixel ratio. paintEvent only copies that image onto a grey backdrop with a shadow,
 * centred across the widget.
 */
#include "print/reportpageview.h"

#include "print/reportrenderer.h"

#include <QPainter>

namespace {

constexpr int Border = 16;
constexpr double ScreenDpi = 96;
constexpr double InchesPerMetre = 39.3700787;

} // namespace

ReportPageView::ReportPageView(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setPage(const ReportRenderer *report, int page, double zoom)
{
    m_report = report;
    m_page = page;
    m_zoom = zoom;
    m_image = QImage();
    if (m_report && page >= 0 && page < m_report->pageCount()) {
        // e.g. an A4 width of 210 mm at zoom 1 and ratio 1 gives 210 / 25.4 × 96 ≈ 794 pixels.
        const double dpi = ScreenDpi * m_zoom * devicePixelRatioF();
        const QSizeF mm = m_report->pageSize(page);
        m_image = QImage(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
        // The dots per metre set the image's logical DPI, which the renderer reads to turn
        // millimetres into pixels.
        m_image.setDotsPerMeterX(qRound(dpi * InchesPerMetre));
        m_image.setDotsPerMeterY(qRound(dpi * InchesPerMetre));
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        m_report->paintPage(painter, page);
        painter.end();
        // The ratio is set only after painting, so the renderer drew in physical pixels while the
        // widget shows the image at its logical size.
        m_image.setDevicePixelRatio(devicePixelRatioF());
    }
    // An out-of-range page or a null report leaves a null image and the 400 × 300 fallback size.
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize ReportPageView::sizeHint() const
{
    if (m_image.isNull())
        return QSize(400, 300);
    return (m_image.deviceIndependentSize().toSize()) + QSize(2 * Border, 2 * Border);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (m_image.isNull())
        return;
    const QSize page = m_image.deviceIndependentSize().toSize();
    // The page is centred across the widget but never starts closer to the left than the border;
    // its shadow sits 4 pixels down and to the right.
    const int x = std::max(Border, (width() - page.width()) / 2);
    painter.fillRect(QRect(QPoint(x + 4, Border + 4), page), QColor(0x50, 0x50, 0x50));
    painter.drawImage(QPoint(x, Border), m_image);
}
