/*
 * Draws the template page being designed and turns mouse, key, wheel and drag-and-drop input into
 * edits on a TemplateDesignDocument, which it holds by reference and which owns the template data
 * and the selection. All page geometry is kept in millimetres; toWidget and toSheet convert
 * through an origin past the gutter and ruler and a scale of logical DPI / 25.4 × zoom. A press
 * picks one of the modes in m_mode, moves feed the matching drag call, and release either ends the
 * drag with endDrag and a caption or applies a rubber-band selection. The document's changed
 * signal resizes the widget, because the shown height follows the band layout.
 */
#include "print/templatecanvas.h"

#include "print/reportrenderer.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr double Gutter = 128;     // band names, left of the sheet
constexpr double RulerHeight = 22;
constexpr double TopGap = 10;
constexpr double Margin = 24;      // room right of and under the sheet
// Handle squares are HandleSize pixels wide; handleAt accepts 2 px more on each side.
constexpr double HandleSize = 7;
constexpr double EdgeReach = 4;    // pixels within which a band's lower edge is caught
// Pixels, as Manhattan length, the pointer must travel before a press becomes a move or a rubber
// band selects anything.
constexpr double DragStart = 3;
// Millimetres kept clear inside the left and right edges of text boxes, scaled with the zoom.
constexpr double TextPadding = 0.6;

const QColor Desk(0x5b, 0x63, 0x6e);
const QColor GutterColour(0xee, 0xf1, 0xf5);
const QColor Accent(0x1f, 0x6f, 0xeb);
const QColor Problem(0xd0, 0x1f, 0x1f);
const QColor FieldInk(0x0b, 0x3d, 0x91);

QColor bandColour(ReportBand::Type type)
{
    switch (type) {
    case ReportBand::Type::ReportTitle:
        return QColor(0x8e, 0x44, 0xad);
    case ReportBand::Type::PageHeader:
        return QColor(0x29, 0x80, 0xb9);
    case ReportBand::Type::ColumnHeader:
        return QColor(0x16, 0xa0, 0x85);
    case ReportBand::Type::MasterData:
        return QColor(0xe6, 0x7e, 0x22);
    case ReportBand::Type::ColumnFooter:
        return QColor(0x27, 0xae, 0x60);
    case ReportBand::Type::ReportSummary:
        return QColor(0xc0, 0x39, 0x2b);
    case ReportBand::Type::PageFooter:
        return QColor(0x7f, 0x8c, 0x8d);
    }
    // Reached only for a value outside the listed band types.
    return Qt::gray;
}

} // namespace

QString TemplateCanvas::fieldMimeType()
{
    // The payload under this type is UTF-8 text of two lines, which dropEvent splits and passes to
    // dropField.
    return QStringLiteral("application/x-qhck-template-field");
}

TemplateCanvas::TemplateCanvas(TemplateDesignDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    // Strong focus and mouse tracking let arrow keys nudge objects and let hovering update the
    // cursor with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    // With opaque painting, paintEvent must cover every pixel, which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("模板页面"));
    setAccessibleDescription(QStringLiteral("方向键移动 1 毫米，Shift+方向键移动 0.1 毫米，Ctrl+方向键调整大小"));
    // Any document change can add, remove or resize bands, so the size hint is recomputed and the
    // widget resized before repainting; selection changes only need a repaint.
    connect(&m_document, &TemplateDesignDocument::changed, this, [this] {
        updateGeometry();
        resize(sizeHint().expandedTo(minimumSize()));
        update();
    });
    connect(&m_document, &TemplateDesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
}

void TemplateCanvas::setZoom(double zoom)
{
    // Zoom is kept within 0.25 to 8; at 96 logical DPI and zoom 1, one millimetre is about 3.78
    // px.
    m_zoom = std::clamp(zoom, 0.25, 8.0);
    updateGeometry();
    resize(sizeHint().expandedTo(minimumSize()));
    update();
}

void TemplateCanvas::setTool(Tool tool)
{
    m_tool = tool;
    // Every placing tool shows a cross cursor; the signal lets other controls follow, including
    // the switch back to Select after placing.
    setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    emit toolChanged(tool);
}

void TemplateCanvas::setBackgroundShown(bool shown)
{
    m_showBackground = shown;
    update();
}

double TemplateCanvas::pixelsPerMillimetre() const
{
    return logicalDpiX() / 25.4 * m_zoom;
}

QPointF TemplateCanvas::toSheet(const QPointF &widget) const
{
    // Inverse of toWidget. Example at 96 DPI and zoom 1: widget point (165.8, 69.8) lies 37.8 px
    // past the origin (128, 32) on each axis, so it is sheet point (10, 10) mm.
    return (widget - QPointF(Gutter, RulerHeight + TopGap)) / pixelsPerMillimetre();
}

QPointF TemplateCanvas::toWidget(const QPointF &sheet) const
{
    return QPointF(Gutter, RulerHeight + TopGap) + sheet * pixelsPerMillimetre();
}

QSizeF TemplateCanvas::pageSizeShown() const
{
    QSizeF size = m_document.page().setup.drawnSize();
    // Bands that run past the sheet are still shown, below it.
    const DesignerLayout placed = m_document.layout();
    // A repeating band reaches top + height × (1 + repeats); e.g. top 35, height 6 and 4 repeats
    // end at 65 mm, which then sets the height if the sheet is shorter.
    for (const DesignerLayout::Placement &placement : placed.placements())
        size.setHeight(std::max(size.height(), placement.top + placement.height * (1 + placement.repeats)));
    return size;
}

QSize TemplateCanvas::minimumSizeHint() const
{
    // Returning the full size hint keeps a surrounding layout or scroll area from squeezing the
    // page below its content.
    return sizeHint();
}

QSize TemplateCanvas::sizeHint() const
{
    const QSizeF page = pageSizeShown() * pixelsPerMillimetre();
    // Truncated to whole pixels, with gutter, ruler and top gap before the page and Margin after
    // it.
    return QSize(int(Gutter + page.width() + Margin), int(RulerHeight + TopGap + page.height() + Margin));
}

const QImage &TemplateCanvas::backgroundImage() const
{
    const QString path = m_document.backgroundFile();
    // Reloads only when the document's path changes; an empty path gives a null image, which
    // paintBackground skips. The cache is written from a const method, so its members are mutable.
    if (path != m_loadedImagePath) {
        m_loadedImagePath = path;
        m_image = path.isEmpty() ? QImage() : QImage(path);
    }
    return m_image;
}

// --- painting --------------------------------------------------------------------------------

void TemplateCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Layers go desk, gutter, page shadow offset by 4 px, then the white sheet; each later layer
    // paints over the earlier ones, so selection and ruler end up above band content.
    painter.fillRect(rect(), Desk);
    painter.fillRect(QRectF(0, 0, Gutter - 8, height()), GutterColour);
    const double px = pixelsPerMillimetre();
    const QSizeF sheet = m_document.page().setup.drawnSize();
    const QRectF pagePx(toWidget(QPointF(0, 0)), sheet * px);
    painter.fillRect(pagePx.translated(4, 4), QColor(0, 0, 0, 70));
    painter.fillRect(pagePx, Qt::white);

    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_showBackground)
        paintBackground(painter);
    paintGrid(painter, pagePx);

    // Margins: where the printer may print.
    const QRectF area = m_document.page().setup.printableArea();
    QPen marginPen(QColor(0x3b, 0x82, 0xf6), 1, Qt::DashLine);
    painter.setPen(marginPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(toWidget(area.topLeft()), area.size() * px));

    paintBands(painter);
    paintSelection(painter);
    paintRuler(painter);

    // The rubber band is held in widget pixels, so it is drawn without conversion.
    if (m_mode == Mode::Rubber) {
        painter.setPen(QPen(Accent, 1, Qt::DashLine));
        painter.setBrush(QColor(0x1f, 0x6f, 0xeb, 30));
        painter.drawRect(QRectF(m_pressAt, m_rubberTo).normalized());
    }
}

void TemplateCanvas::paintRuler(QPainter &painter) const
{
    const double px = pixelsPerMillimetre();
    const double width = m_document.page().setup.drawnSize().width();
    painter.fillRect(QRectF(0, 0, this->width(), RulerHeight), QColor(0xf7, 0xf8, 0xfa));
    painter.setPen(QColor(0xc8, 0xcd, 0xd3));
    painter.drawLine(QPointF(0, RulerHeight - 0.5), QPointF(this->width(), RulerHeight - 0.5));
    QFont font = this->font();
    font.setPointSizeF(7);
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x5f, 0x6b));
    // Ticks and labels thin out as millimetres shrink: at about 3.78 px/mm ticks fall every 5 mm
    // and labels every 10 mm, and below 2 px/mm labels come every 50 mm.
    const int every = px >= 4 ? 1 : 5;
    for (int mm = 0; mm <= int(width); mm += every) {
        const double x = toWidget(QPointF(mm, 0)).x();
        // Ticks are 9 px long at each 10 mm, 6 px at each 5 mm and 3 px otherwise.
        const double tick = mm % 10 == 0 ? 9 : mm % 5 == 0 ? 6 : 3;
        painter.drawLine(QPointF(x, RulerHeight - tick), QPointF(x, RulerHeight - 1));
        if (mm % (px >= 2 ? 10 : 50) == 0)
            painter.drawText(QPointF(x + 2, 9), QString::number(mm));
    }
    painter.drawText(QRectF(4, 0, Gutter - 16, RulerHeight), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("毫米"));
}

void TemplateCanvas::paintGrid(QPainter &painter, const QRectF &pagePx) const
{
    const DesignGrid &grid = m_document.grid();
    if (!grid.visible())
        return;
    const double px = pixelsPerMillimetre();
    double step = grid.step();
    // Grid lines are kept at least 6 px apart by multiplying the step by 5; e.g. a 1 mm step at
    // 3.78 px/mm is drawn every 5 mm.
    while (step * px < 6)
        step *= 5;
    const QSizeF sheet = m_document.page().setup.drawnSize();
    painter.save();
    // Antialiasing is off so grid lines stay crisp single pixels; save and restore give the
    // setting back for later painting.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor fine(0xe4, 0xe9, 0xef);
    const QColor strong(0xcb, 0xd4, 0xdf);
    // Positions grow by repeated addition and drift slightly, so a small tolerance decides which
    // lines fall on a 10 mm multiple and get the stronger colour.
    const auto isTen = [](double mm) { return std::fmod(mm + 0.001, 10.0) < 0.01; };
    for (double x = 0; x <= sheet.width() + 0.001; x += step) {
        painter.setPen(isTen(x) ? strong : fine);
        const double at = pagePx.left() + x * px;
        painter.drawLine(QPointF(at, pagePx.top()), QPointF(at, pagePx.bottom()));
    }
    for (double y = 0; y <= sheet.height() + 0.001; y += step) {
        painter.setPen(isTen(y) ? strong : fine);
        const double at = pagePx.top() + y * px;
        painter.drawLine(QPointF(pagePx.left(), at), QPointF(pagePx.right(), at));
    }
    painter.restore();
}

void TemplateCanvas::paintBackground(QPainter &painter) const
{
    const QImage &image = backgroundImage();
    if (image.isNull())
        return;
    const ReportTemplate::Background &background = m_document.page().background;
    // The image's size in millimetres comes from its stored resolution, or from 96 DPI when none
    // is stored; e.g. 960 px at 96 DPI is 254 mm before background.scale is applied.
    const double dotsPerMm = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96 / 25.4;
    const double dotsPerMmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / 1000.0 : 96 / 25.4;
    const QSizeF mm(image.width() / dotsPerMm * background.scale, image.height() / dotsPerMmY * background.scale);
    painter.save();
    // Drawn at 55% opacity so the template content stays readable above it.
    painter.setOpacity(0.55);
    painter.drawImage(QRectF(toWidget(background.position), mm * pixelsPerMillimetre()), image);
    painter.restore();
}

void TemplateCanvas::paintBands(QPainter &painter) const
{
    const DesignerLayout placed = m_document.layout();
    const double px = pixelsPerMillimetre();
    const QList<DesignObjectRef> problems = m_document.objectsWithProblems();
    QFont captionFont = font();
    captionFont.setBold(true);
    QFont detailFont = font();
    detailFont.setPointSizeF(std::max(7.0, font().pointSizeF() - 1.5));
    // Every band shares one horizontal span from the layout, bandLeft to bandLeft + bandWidth.
    const double left = toWidget(QPointF(placed.bandLeft(), 0)).x();
    const double right = toWidget(QPointF(placed.bandLeft() + placed.bandWidth(), 0)).x();
    for (const DesignerLayout::Placement &placement : placed.placements()) {
        const ReportBand &band = m_document.band(placement.band);
        const QColor colour = bandColour(band.type);
        const double top = toWidget(QPointF(0, placement.top)).y();
        const double bandHeight = placement.height * px;
        // A repeating band takes its height once per copy, and the gutter strip spans all copies.
        const double fullHeight = bandHeight * (1 + placement.repeats);
        const bool current = placement.band == m_document.currentBand();

        // The band's name and options in the gutter, with its colour.
        painter.fillRect(QRectF(0, top, 5, fullHeight), colour);
        QColor tint = colour;
        // The current band's gutter tint is about twice as strong, alpha 46 against 22.
        tint.setAlpha(current ? 46 : 22);
        painter.fillRect(QRectF(5, top, Gutter - 13, bandHeight), tint);
        painter.setPen(QColor(0x1f, 0x29, 0x37));
        painter.setFont(captionFont);
        painter.drawText(QRectF(10, top + 1, Gutter - 20, 16), Qt::AlignLeft | Qt::AlignTop,
                         TemplateDesignDocument::bandCaption(band.type));
        QString detail = QStringLiteral("高 %1 mm").arg(band.height, 0, 'f', 1);
        if (band.type == ReportBand::Type::MasterData && band.maxRows > 0)
            detail += QStringLiteral(" · 每页 %1 行").arg(band.maxRows);
        // The line with height and rows per page is drawn only when the band is at least 30 px
        // tall on screen.
        if (bandHeight >= 30) {
            painter.setFont(detailFont);
            painter.setPen(QColor(0x4b, 0x55, 0x63));
            painter.drawText(QRectF(10, top + 17, Gutter - 20, 14), Qt::AlignLeft | Qt::AlignTop, detail);
        }

        // The band on the sheet: a faint tint and its lower edge, which can be dragged.
        QColor wash = colour;
        wash.setAlpha(current ? 18 : 9);
        painter.fillRect(QRectF(left, top, right - left, bandHeight), wash);
        painter.setPen(QPen(colour.darker(110), 1, Qt::DashLine));
        painter.drawLine(QPointF(left, top + bandHeight), QPointF(right, top + bandHeight));

        const QList<ReportObject> &objects = band.objects;
        // Objects are drawn once per copy, later copies at 30% opacity; problem marking appears
        // only on the first copy, whose index i matches the real objects.
        for (int repeat = 0; repeat <= placement.repeats; ++repeat) {
            painter.save();
            if (repeat > 0)
                painter.setOpacity(0.3);
            const double offset = placement.top + repeat * placement.height;
            for (int i = 0; i < objects.size(); ++i) {
                // Object geometry is relative to its band, so the layout's left edge and this
                // copy's top offset are added.
                const QRectF box(toWidget(objects.at(i).geometry.topLeft() + QPointF(placed.bandLeft(), offset)),
                                 objects.at(i).geometry.size() * px);
                paintObject(painter, objects.at(i), box,
                            repeat == 0 && problems.contains(DesignObjectRef{placement.band, i}));
            }
            painter.restore();
        }
        if (placement.repeats > 0) {
            painter.setFont(detailFont);
            painter.setPen(QColor(0x6b, 0x72, 0x80));
            painter.drawText(QRectF(10, top + bandHeight, Gutter - 20, fullHeight - bandHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("（以下各行同上）"));
        }
    }
}

void TemplateCanvas::paintObject(QPainter &painter, const ReportObject &object, const QRectF &box, bool problem) const
{
    const double px = pixelsPerMillimetre();
    // Line width in millimetres is scaled to pixels but never drawn thinner than 1 px; flat caps
    // end lines exactly at their endpoints.
    QPen ink(Qt::black, std::max(1.0, object.lineWidth * px));
    ink.setCapStyle(Qt::FlatCap);
    painter.setBrush(Qt::NoBrush);
    switch (object.type) {
    case ReportObject::Type::Line:
        painter.setPen(ink);
        // The box is not normalized here, so a line runs between its two stored corners in the
        // direction it was drawn.
        painter.drawLine(box.topLeft(), box.bottomRight());
        return;
    case ReportObject::Type::Rectangle:
        painter.setPen(ink);
        painter.drawRect(box);
        return;
    case ReportObject::Type::Text:
        break;
    }
    if (problem)
        painter.fillRect(box, QColor(0xd0, 0x1f, 0x1f, 40));
    // Unframed text boxes get a dotted grey guide so their extent stays visible; framed ones draw
    // only the sides set in the frame flags.
    if (object.frame == ReportObject::NoFrame) {
        painter.setPen(QPen(QColor(0x9c, 0xa3, 0xaf), 1, Qt::DotLine));
        painter.drawRect(box);
    } else {
        painter.setPen(ink);
        if (object.frame & ReportObject::LeftSide)
            painter.drawLine(box.topLeft(), box.bottomLeft());
        if (object.frame & ReportObject::TopSide)
            painter.drawLine(box.topLeft(), box.topRight());
        if (object.frame & ReportObject::RightSide)
            painter.drawLine(box.topRight(), box.bottomRight());
        if (object.frame & ReportObject::BottomSide)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
    if (problem) {
        painter.setPen(QPen(Problem, 1.5, Qt::DashLine));
        painter.drawRect(box);
    }
    if (object.text.isEmpty())
        return;
    QFont font(object.fontFamily.isEmpty() ? ReportRenderer::defaultFontFamily() : object.fontFamily);
    // Point sizes already follow the screen's DPI, so only the zoom is applied to keep text in
    // step with the millimetre scale; it never drops below 1 pt.
    font.setPointSizeF(std::max(1.0, object.fontSize * m_zoom));
    font.setBold(object.bold);
    painter.setFont(font);
    // Problem text is red; text containing '[' is shown in the field colour as an expression;
    // anything else is black.
    painter.setPen(problem ? Problem : object.text.contains(QLatin1Char('[')) ? FieldInk : Qt::black);
    painter.save();
    // Clipping 1 px beyond the box keeps overflowing text from painting over neighbours.
    painter.setClipRect(box.adjusted(-1, -1, 1, 1));
    int flags = int(object.alignment);
    if (object.wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(box.adjusted(TextPadding * px, 0, -TextPadding * px, 0), flags, object.text);
    painter.restore();
}

QRectF TemplateCanvas::objectPixels(const DesignObjectRef &ref) const
{
    const QRectF sheet = m_document.sheetRect(ref);
    // Built from the two mapped corners without normalizing, so a line keeps its direction;
    // callers normalize when they need a plain box.
    return QRectF(toWidget(sheet.topLeft()), toWidget(sheet.bottomRight()));
}

QList<QPair<TemplateDesignDocument::Handle, QRectF>> TemplateCanvas::handles() const
{
    using Handle = TemplateDesignDocument::Handle;
    QList<QPair<Handle, QRectF>> result;
    // Handles are offered only when exactly one object is selected.
    if (m_document.selection().size() != 1)
        return result;
    const DesignObjectRef ref = m_document.selection().first();
    const QRectF box = objectPixels(ref);
    const auto at = [](const QPointF &centre) {
        return QRectF(centre - QPointF(HandleSize / 2, HandleSize / 2), QSizeF(HandleSize, HandleSize));
    };
    // Lines get one handle at each end; other objects get eight around the normalized box, at
    // corners and edge midpoints.
    if (m_document.object(ref).type == ReportObject::Type::Line) {
        result.append({Handle::Start, at(box.topLeft())});
        result.append({Handle::End, at(box.bottomRight())});
        return result;
    }
    const QRectF n = box.normalized();
    result.append({Handle::TopLeft, at(n.topLeft())});
    result.append({Handle::Top, at(QPointF(n.center().x(), n.top()))});
    result.append({Handle::TopRight, at(n.topRight())});
    result.append({Handle::Right, at(QPointF(n.right(), n.center().y()))});
    result.append({Handle::BottomRight, at(n.bottomRight())});
    result.append({Handle::Bottom, at(QPointF(n.center().x(), n.bottom()))});
    result.append({Handle::BottomLeft, at(n.bottomLeft())});
    result.append({Handle::Left, at(QPointF(n.left(), n.center().y()))});
    return result;
}

void TemplateCanvas::paintSelection(QPainter &painter) const
{
    const QList<DesignObjectRef> &selection = m_document.selection();
    for (int i = 0; i < selection.size(); ++i) {
        const QRectF box = objectPixels(selection.at(i)).normalized().adjusted(-1.5, -1.5, 1.5, 1.5);
        // The first selected object gets a solid 2 px outline and the rest a dashed 1.2 px one, so
        // the leading object of a group stands out.
        painter.setPen(QPen(Accent, i == 0 ? 2 : 1.2, i == 0 ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(QColor(0x1f, 0x6f, 0xeb, 18));
        painter.drawRect(box);
    }
    painter.setPen(QPen(Accent, 1));
    painter.setBrush(Qt::white);
    for (const auto &handle : handles())
        painter.drawRect(handle.second);
}

// --- mouse and keys --------------------------------------------------------------------------

TemplateDesignDocument::Handle TemplateCanvas::handleAt(const QPointF &widget) const
{
    // The first match in handles() order wins; each hit area is 2 px larger on every side, 11 px
    // in all.
    for (const auto &handle : handles()) {
        if (handle.second.adjusted(-2, -2, 2, 2).contains(widget))
            return handle.first;
    }
    return TemplateDesignDocument::Handle::None;
}

int TemplateCanvas::bandEdgeAt(const QPointF &widget) const
{
    // Points right of the sheet's right edge never catch a band edge.
    if (widget.x() > toWidget(QPointF(m_document.page().setup.drawnSize().width(), 0)).x())
        return -1;
    const DesignerLayout placed = m_document.layout();
    for (const DesignerLayout::Placement &placement : placed.placements()) {
        // Only the lower edge of a band's first copy counts, not the bottom of its repeats; the
        // first placement within EdgeReach wins.
        const double edge = toWidget(QPointF(0, placement.top + placement.height)).y();
        if (std::abs(widget.y() - edge) <= EdgeReach)
            return placement.band;
    }
    return -1;
}

void TemplateCanvas::updateCursor(const QPointF &widget)
{
    using Handle = TemplateDesignDocument::Handle;
    if (m_tool != Tool::Select) {
        setCursor(Qt::CrossCursor);
        return;
    }
    // Handles come first, then a band edge where no object lies under the pointer, then the move
    // cursor over any object.
    switch (handleAt(widget)) {
    case Handle::Left:
    case Handle::Right:
        setCursor(Qt::SizeHorCursor);
        return;
    case Handle::Top:
    case Handle::Bottom:
        setCursor(Qt::SizeVerCursor);
        return;
    case Handle::TopLeft:
    case Handle::BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        return;
    case Handle::TopRight:
    case Handle::BottomLeft:
        setCursor(Qt::SizeBDiagCursor);
        return;
    case Handle::Start:
    case Handle::End:
        setCursor(Qt::CrossCursor);
        return;
    case Handle::None:
        break;
    }
    if (bandEdgeAt(widget) >= 0 && !m_document.objectAt(toSheet(widget)).isValid()) {
        setCursor(Qt::SplitVCursor);
        return;
    }
    setCursor(m_document.objectAt(toSheet(widget)).isValid() ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void TemplateCanvas::placeObject(const QPointF &sheet)
{
    const DesignerLayout placed = m_document.layout();
    // Uses the band at or above the click; a click above every band falls back to the first placed
    // band, and a layout with no bands places nothing.
    int band = placed.bandAtOrAbove(sheet.y());
    if (band < 0 && !placed.placements().isEmpty())
        band = placed.placements().first().band;
    if (band < 0)
        return;
    const DesignGrid &grid = m_document.grid();
    // The position is snapped relative to the band's left and top, since object geometry is stored
    // per band.
    const QPointF at(grid.snap(sheet.x() - placed.bandLeft()), grid.snap(sheet.y() - placed.bandTop(band)));
    const double h = TemplateDesignDocument::defaultTextHeight();
    ReportObject object;
    switch (m_tool) {
    case Tool::Text:
        // Default sizes in mm: text, field and frame are 30 wide at the document's default text
        // height, a line is 40 long and a rectangle 40 × 15.
        object = ReportObject::textAt(QRectF(at, QSizeF(30, h)), QStringLiteral("文本"));
        break;
    case Tool::Field:
        object = ReportObject::textAt(QRectF(at, QSizeF(30, h)), QStringLiteral("[主表.FBillNo]"));
        break;
    case Tool::Line:
        object = ReportObject::lineFrom(at, at + QPointF(40, 0));
        break;
    case Tool::Rectangle:
        object = ReportObject::rectangle(QRectF(at, QSizeF(40, 15)));
        break;
    case Tool::Frame:
        object = ReportObject::textAt(QRectF(at, QSizeF(30, h)), QString());
        object.frame = ReportObject::AllSides;
        break;
    case Tool::Select:
        return;
    }
    m_document.addObject(band, object);
}

void TemplateCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    const QPointF sheet = toSheet(at);
    m_pressAt = at;
    // Ctrl or Shift makes clicks and rubber bands add to the selection instead of replacing it.
    m_additive = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // A placing tool puts down one object per click and then returns to Select.
    if (m_tool != Tool::Select) {
        placeObject(sheet);
        setTool(Tool::Select);
        return;
    }
    m_handle = handleAt(at);
    if (m_handle != TemplateDesignDocument::Handle::None) {
        m_mode = Mode::Resize;
        // Handles exist only with exactly one object selected, so the first entry is the object
        // being resized.
        m_pressedObject = m_document.selection().first();
        m_document.beginDrag();
        return;
    }
    const DesignObjectRef hit = m_document.objectAt(sheet, 1.2);
    m_band = bandEdgeAt(at);
    // An object under the pointer wins over a band edge, so objects lying on an edge can still be
    // picked.
    if (m_band >= 0 && !hit.isValid()) {
        m_mode = Mode::BandHeight;
        m_document.setCurrentBand(m_band);
        m_document.beginDrag();
        return;
    }
    if (hit.isValid()) {
        // Pressing an object that is already selected keeps a multi-selection intact so the whole
        // group can be dragged.
        if (m_additive)
            m_document.toggleSelected(hit);
        else if (!m_document.isSelected(hit))
            m_document.select({hit});
        m_pressedObject = hit;
        // A toggle may have just deselected the object; then no drag follows.
        m_mode = m_document.isSelected(hit) ? Mode::Pressed : Mode::None;
        return;
    }
    // Pressing empty space clears the selection unless adding, makes the band there current and
    // starts a rubber band.
    if (!m_additive)
        m_document.select({});
    const int band = m_document.layout().bandAtOrAbove(sheet.y());
    if (band >= 0)
        m_document.setCurrentBand(band);
    m_mode = Mode::Rubber;
    m_rubberTo = at;
    update();
}

void TemplateCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // The pointer position in mm is reported in every mode, also while no button is held.
    emit cursorMoved(toSheet(at));
    switch (m_mode) {
    case Mode::None:
        updateCursor(at);
        return;
    case Mode::Pressed:
        // Nothing moves until the pointer has gone DragStart pixels, so a plain click never opens
        // a drag.
        if ((at - m_pressAt).manhattanLength() < DragStart)
            return;
        // The object pressed leads: it is the one that lands on the grid.
        if (m_document.selection().first() != m_pressedObject) {
            QList<DesignObjectRef> refs = m_document.selection();
            refs.removeOne(m_pressedObject);
            refs.prepend(m_pressedObject);
            m_document.select(refs);
        }
        // beginDrag is called once, on the first real movement; later events go straight to Move.
        m_document.beginDrag();
        m_mode = Mode::Move;
        [[fallthrough]];
    case Mode::Move:
        // The offset is the total since the press, in mm, not the step since the previous event.
        m_document.dragMove((at - m_pressAt) / pixelsPerMillimetre());
        return;
    case Mode::Resize:
        m_document.dragResize(m_pressedObject, m_handle, toSheet(at));
        return;
    case Mode::BandHeight: {
        const double top = m_document.layout().bandTop(m_band);
        // The new height is the pointer's sheet y minus the band's top; e.g. a top at 20 mm and
        // the pointer at 32 mm ask for 12 mm.
        m_document.dragBandHeight(m_band, toSheet(at).y() - top);
        return;
    }
    case Mode::Rubber:
        m_rubberTo = at;
        update();
        return;
    }
}

void TemplateCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    switch (m_mode) {
    case Mode::Move:
        // Each finished drag is closed with its own caption for move, resize or band height.
        m_document.endDrag(QStringLiteral("移动"));
        break;
    case Mode::Resize:
        m_document.endDrag(QStringLiteral("调整大小"));
        break;
    case Mode::BandHeight:
        m_document.endDrag(QStringLiteral("区高度"));
        break;
    case Mode::Rubber: {
        const QRectF area(toSheet(m_pressAt), toSheet(m_rubberTo));
        // A rubber band shorter than DragStart counts as a plain click, whose effect already
        // happened on press.
        if ((m_rubberTo - m_pressAt).manhattanLength() >= DragStart) {
            // When adding, the current selection is kept and new objects are appended without
            // duplicates, so the existing order and the first object stay.
            QList<DesignObjectRef> refs = m_additive ? m_document.selection() : QList<DesignObjectRef>();
            for (const DesignObjectRef &ref : m_document.objectsWithin(area)) {
                if (!refs.contains(ref))
                    refs.append(ref);
            }
            m_document.select(refs);
        }
        break;
    }
    case Mode::None:
    case Mode::Pressed:
        break;
    }
    // Every left release returns to None, also after a press that never moved.
    m_mode = Mode::None;
    update();
}

void TemplateCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const DesignObjectRef hit = m_document.objectAt(toSheet(event->position()));
    // Only text objects ask for the text editor; the object is selected first so the editor acts
    // on it.
    if (hit.isValid() && m_document.object(hit).type == ReportObject::Type::Text) {
        m_document.select({hit});
        emit editTextRequested();
    }
}

void TemplateCanvas::keyPressEvent(QKeyEvent *event)
{
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        m_document.deleteSelected();
        return;
    // Escape steps back one level: cancel a running drag, else leave a placing tool, else clear
    // the selection.
    case Qt::Key_Escape:
        if (m_document.isDragging()) {
            m_document.cancelDrag();
            m_mode = Mode::None;
        } else if (m_tool != Tool::Select) {
            setTool(Tool::Select);
        } else {
            m_document.select({});
        }
        return;
    default:
        // Other keys go to QWidget's handler, which passes them on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // Shift gives the fine step and Ctrl resizes instead of moving; both can be held together.
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool resize = event->modifiers() & Qt::ControlModifier;
    m_document.nudge(dx, dy, fine, resize ? TemplateDesignDocument::Nudge::Resize : TemplateDesignDocument::Nudge::Move);
}

void TemplateCanvas::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel asks for one zoom step per event in either direction; accepting the event
        // keeps it from also scrolling.
        emit zoomStep(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    // Without Ctrl the default handling lets the parent scroll.
    QWidget::wheelEvent(event);
}

void TemplateCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags carrying the field type are accepted, so other payloads never reach dropEvent.
    if (event->mimeData()->hasFormat(fieldMimeType()))
        event->acceptProposedAction();
}

void TemplateCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(fieldMimeType())) {
        // While a field is dragged, the band under the pointer becomes current so it shows where
        // the field will land.
        const int band = m_document.layout().bandAtOrAbove(toSheet(event->position()).y());
        if (band >= 0 && band != m_document.currentBand()) {
            m_document.setCurrentBand(band);
            update();
        }
        event->acceptProposedAction();
    }
}

void TemplateCanvas::dropEvent(QDropEvent *event)
{
    const QStringList parts =
        QString::fromUtf8(event->mimeData()->data(fieldMimeType())).split(QLatin1Char('\n'));
    // Payloads that are not exactly two lines are ignored.
    if (parts.size() != 2)
        return;
    const DesignObjectRef ref = m_document.dropField(parts.at(0), parts.at(1), toSheet(event->position()));
    // The drop is accepted only when the document created an object; focus then moves here so
    // keyboard nudges reach the canvas next.
    if (ref.isValid()) {
        event->acceptProposedAction();
        setFocus(Qt::OtherFocusReason);
    }
}
