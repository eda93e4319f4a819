/*
 * Turns a template and its data sets into a fixed list of sheets and paints them. The constructor
 * copies both and runs the layout once. Each template page becomes one or more Page entries, which
 * record what height each band sits at and, for master data, which row it shows. paintPage walks
 * one Page, builds an expression context per placed band and draws that band's objects.
 * Millimetres are converted through the painter's device, so every device gets the same sizes.
 */
#include "print/reportrenderer.h"

#include "print/reportexpression.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double MillimetresPerInch = 25.4;
// Millimetres of slack in fit tests, so a band ending exactly at the limit is not pushed over by
// rounding.
constexpr double Tolerance = 0.001;
// Room between a framed text and its frame.
constexpr double TextPadding = 0.6;

// Millimetres to the dots of one device.
class Millimetres
{
public:
    // Dots per millimetre: at 1200 dpi this is 1200 / 25.4 ≈ 47.2.
    explicit Millimetres(const QPaintDevice *device)
        : m_x(device->logicalDpiX() / MillimetresPerInch)
        , m_y(device->logicalDpiY() / MillimetresPerInch)
    {
    }

    QPointF point(const QPointF &mm) const { return QPointF(mm.x() * m_x, mm.y() * m_y); }
    QRectF rect(const QRectF &mm) const { return QRectF(point(mm.topLeft()), point(mm.bottomRight())); }
    // A pen has one width, so line widths use the mean of both axes.
    double width(double mm) const { return mm * (m_x + m_y) / 2; }

private:
    double m_x;
    double m_y;
};

// Each FrameSide bit draws one edge: NoFrame draws none and AllSides draws all four.
void drawFrame(QPainter &painter, const QRectF &box, int sides)
{
    if (sides & ReportObject::LeftSide)
        painter.drawLine(box.topLeft(), box.bottomLeft());
    if (sides & ReportObject::TopSide)
        painter.drawLine(box.topLeft(), box.topRight());
    if (sides & ReportObject::RightSide)
        painter.drawLine(box.topRight(), box.bottomRight());
    if (sides & ReportObject::BottomSide)
        painter.drawLine(box.bottomLeft(), box.bottomRight());
}

QFont fontOf(const ReportObject &object)
{
    // An empty family falls back to the shared default CJK family.
    QFont font(object.fontFamily.isEmpty() ? ReportRenderer::defaultFontFamily() : object.fontFamily);
    font.setPointSizeF(object.fontSize);
    font.setBold(object.bold);
    return font;
}

} // namespace

ReportRenderer::ReportRenderer(const ReportTemplate &report, const QList<PrintDataSet> &dataSets,
                               const QDateTime &printed)
    : m_report(report)
    , m_dataSets(dataSets)
    , m_printed(printed)
{
    layOut();
}

QString ReportRenderer::defaultFontFamily()
{
    // Chosen once per process: the first family of a fixed preference list that the Simplified
    // Chinese font list holds, else that list's first family, else empty.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const char *preferred : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "SimSun"}) {
            if (families.contains(QLatin1String(preferred)))
                return QString::fromLatin1(preferred);
        }
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

QPageLayout ReportRenderer::pageLayout(int index) const
{
    // Each sheet maps back to its template page, whose setup gives its size and orientation.
    return m_report.pages.at(m_pages.at(index).templatePage).setup.pageLayout();
}

QSizeF ReportRenderer::pageSize(int index) const
{
    return m_report.pages.at(m_pages.at(index).templatePage).setup.drawnSize();
}

const PrintDataSet *ReportRenderer::dataSet(const QString &name) const
{
    for (const PrintDataSet &candidate : m_dataSets) {
        if (candidate.name() == name)
            return &candidate;
    }
    return nullptr;
}

void ReportRenderer::layOut()
{
    // The sheets of all template pages are appended in template order.
    m_pages.clear();
    for (int templatePage = 0; templatePage < m_report.pages.size(); ++templatePage)
        layOutTemplatePage(templatePage);
}

// Sheets are filled top down: title (first sheet), page header, column
// header, as many rows as fit (at most the band's maximum), empty ruled
// rows on the last sheet when asked, column footer, summary (last sheet),
// and the page footer at the foot of the sheet.
void ReportRenderer::layOutTemplatePage(int templatePage)
{
    const ReportTemplate::Page &source = m_report.pages.at(templatePage);
    const QRectF area = source.setup.printableArea();
    // The first band of each type is used; a missing type gives -1 and a height of 0.
    const auto indexOf = [&](ReportBand::Type type) {
        for (int i = 0; i < source.bands.size(); ++i) {
            if (source.bands.at(i).type == type)
                return i;
        }
        return -1;
    };
    const int title = indexOf(ReportBand::Type::ReportTitle);
    const int pageHeader = indexOf(ReportBand::Type::PageHeader);
    const int columnHeader = indexOf(ReportBand::Type::ColumnHeader);
    const int data = indexOf(ReportBand::Type::MasterData);
    const int columnFooter = indexOf(ReportBand::Type::ColumnFooter);
    const int summary = indexOf(ReportBand::Type::ReportSummary);
    const int pageFooter = indexOf(ReportBand::Type::PageFooter);
    const auto height = [&](int band) { return band < 0 ? 0.0 : source.bands.at(band).height; };

    const ReportBand *dataBand = data < 0 ? nullptr : &source.bands.at(data);
    const PrintDataSet *rows = dataBand ? dataSet(dataBand->dataSet) : nullptr;
    const int rowCount = rows ? rows->rowCount() : 0;
    // Rows stop above the page footer and leave room for the column footer. Example: with a
    // printable area from 10 to 287 and a 10 mm footer, bottom is 277. After a 20 mm header and an
    // 8 mm column header, rows start at 38. With 8 mm rows and an 8 mm column footer, a row fits
    // while its top is at most 261, so 28 rows fit, the last at 254.
    const double bottom = area.bottom() - height(pageFooter);
    const double reserve = height(columnFooter);

    int next = 0;
    bool first = true;
    bool summaryPlaced = summary < 0;
    while (true) {
        Page page;
        page.templatePage = templatePage;
        double y = area.top();
        const auto place = [&](int band, int row = -1, bool emptyRow = false) {
            page.bands.append({band, y, row, emptyRow});
            y += height(band);
        };
        if (first && title >= 0)
            place(title);
        if (pageHeader >= 0)
            place(pageHeader);
        // Apart from the first sheet, a sheet that starts with no rows left gets no column header
        // or column footer; a trailing sheet holding only the summary is one such sheet.
        const bool rowsLeft = next < rowCount;
        if (columnHeader >= 0 && (rowsLeft || first))
            place(columnHeader);
        int placed = 0;
        if (dataBand) {
            const auto roomForRow = [&] {
                return (dataBand->maxRows == 0 || placed < dataBand->maxRows)
                       && y + dataBand->height + reserve <= bottom + Tolerance;
            };
            // A sheet always takes at least one row even if it does not fit, so an oversize row
            // cannot stall the loop.
            while (next < rowCount && (roomForRow() || placed == 0)) {
                place(data, next++);
                ++placed;
            }
            // Empty rows go only on the sheet where the rows ran out. Without a row limit they
            // stop at 1000, so a band that never fills the page cannot loop forever.
            if (next >= rowCount && dataBand->fillEmptyRows && (rowsLeft || first)) {
                while (roomForRow() && (dataBand->maxRows > 0 || placed < 1000)) {
                    place(data, -1, true);
                    ++placed;
                }
            }
        }
        if (columnFooter >= 0 && (rowsLeft || first))
            place(columnFooter);
        const bool lastRows = next >= rowCount;
        // The summary goes wherever it fits; a sheet that began with no rows places it regardless,
        // so the loop always ends.
        if (lastRows && !summaryPlaced && (y + height(summary) <= bottom + Tolerance || !rowsLeft)) {
            place(summary);
            summaryPlaced = true;
        }
        // The page footer is pinned to the foot of the sheet rather than following the bands above
        // it.
        if (pageFooter >= 0)
            page.bands.append({pageFooter, bottom, -1, false});
        m_pages.append(page);
        first = false;
        // The loop ends once all rows and the summary are placed. A page without a data band has
        // no rows, so it takes one sheet, or two if the summary does not fit on the first.
        if (lastRows && summaryPlaced)
            break;
    }
}

void ReportRenderer::paintPage(QPainter &painter, int index) const
{
    const Page &page = m_pages.at(index);
    const ReportTemplate::Page &source = m_report.pages.at(page.templatePage);
    const Millimetres mm(painter.device());
    const double left = source.setup.printableArea().left();

    // Page numbers count the sheets of this template page.
    int number = 0;
    int total = 0;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).templatePage != page.templatePage)
            continue;
        ++total;
        if (i <= index)
            ++number;
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PlacedBand &placed : page.bands) {
        const ReportBand &band = source.bands.at(placed.band);
        ReportExpression::Context context;
        context.dataSets = &m_dataSets;
        // Only master data evaluates fields against its own row; on other bands a line field
        // prints only when its data set has exactly one row.
        context.rowDataSet = band.type == ReportBand::Type::MasterData ? band.dataSet : QString();
        context.row = placed.row;
        context.page = number;
        context.totalPages = total;
        context.printed = m_printed;
        // Object geometry is relative to its band; the band's top is measured from the sheet's
        // top, and its left is the printable area's left edge.
        const QPointF origin(left, placed.top);
        for (const ReportObject &object : band.objects) {
            const QRectF box = mm.rect(object.geometry.translated(origin));
            QPen pen(Qt::black);
            // A pen is at least half a device dot wide, so thin lines stay visible on
            // low-resolution devices; flat caps end lines exactly at their points.
            pen.setWidthF(std::max(mm.width(object.lineWidth), 0.5));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            switch (object.type) {
            case ReportObject::Type::Line:
                painter.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ReportObject::Type::Rectangle:
                painter.drawRect(box);
                break;
            case ReportObject::Type::Text: {
                drawFrame(painter, box, object.frame);
                // Empty ruled rows keep their frames but print no text.
                if (placed.emptyRow)
                    break;
                const QString text = ReportExpression::evaluate(object.text, object.format, context);
                if (text.isEmpty())
                    break;
                painter.setFont(fontOf(object));
                // The padding is horizontal only; vertical placement follows the alignment.
                const QRectF inner = box.adjusted(mm.width(TextPadding), 0, -mm.width(TextPadding), 0);
                painter.save();
                // Text that runs past its box is cut one dot beyond the box, and the restore below
                // lifts the clip again.
                painter.setClipRect(box.adjusted(-1, -1, 1, 1));
                int flags = int(object.alignment);
                if (object.wordWrap)
                    flags |= Qt::TextWordWrap;
                painter.drawText(inner, flags, text);
                painter.restore();
                break;
            }
            }
        }
    }
    painter.restore();
}
