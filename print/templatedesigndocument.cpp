/*
 * Holds the template being designed, the page shown, the selection and the current band, and turns
 * every edit into an undoable snapshot of the whole template. Edits change a copy of the page
 * inside apply, which pushes a TemplateChangeCommand; the stack's redo then calls restore, which
 * installs the copy and emits changed and selectionChanged. Mouse drags work another way:
 * beginDrag keeps the starting template, each drag call rebuilds m_report from it, and endDrag or
 * cancelDrag closes the drag. Positions on the sheet come from a DesignerLayout built for each
 * query, and saving checks the expressions before it writes.
 */
#include "print/templatedesigndocument.h"

#include "print/documentprintform.h"
#include "print/documentreports.h"
#include "print/reportexpression.h"
#include "print/templatechangecommand.h"
#include "print/templateerror.h"
#include "print/templatefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Smallest width and height, in sheet millimetres, that a box keeps when it is resized by a drag
// or a nudge. Lines are exempt from this limit when nudged.
constexpr double SmallestBox = 0.5;
// The offset grows with each paste after a copy, so the third paste lands 6 mm right of and below
// the copied objects.
constexpr double PasteOffset = 2;
// Resize nudges use NudgeMergeId + 1, so a move step never merges with a resize step. Other edits
// keep the default id of -1, which QUndoStack never merges.
constexpr int NudgeMergeId = 1;

// Every geometry this document stores passes through here, so each coordinate has had the same
// DesignGrid::clean step applied.
QRectF cleaned(const QRectF &box)
{
    return QRectF(DesignGrid::clean(box.x()), DesignGrid::clean(box.y()), DesignGrid::clean(box.width()),
                  DesignGrid::clean(box.height()));
}

// Projects the point onto the segment and clamps t to 0..1, so past either end the distance is
// measured to that end. A zero-length segment gives t = 0, which is the distance to a. Example:
// a=(0,0), b=(10,0), point (13,4) gives t=1.3, clamped to 1, so the nearest point is (10,0) and
// the distance is 5.
double distanceToSegment(const QPointF &point, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    double t = lengthSquared > 0 ? QPointF::dotProduct(point - a, ab) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

// Where a band of `type` goes among the page's bands: in the engine's order.
int insertionIndex(const QList<ReportBand> &bands, ReportBand::Type type)
{
    // The new band goes before the first existing band whose type comes later in allTypes. If no
    // band does, or the list is empty, it goes at the end.
    const QList<ReportBand::Type> order = ReportBand::allTypes();
    for (int i = 0; i < bands.size(); ++i) {
        if (order.indexOf(bands.at(i).type) > order.indexOf(type))
            return i;
    }
    return int(bands.size());
}

// A MasterData band starts one text line high and is bound to the document lines data set. Every
// other band starts 10 high with no data set.
ReportBand newBand(ReportBand::Type type)
{
    ReportBand band;
    band.type = type;
    band.height = type == ReportBand::Type::MasterData ? TemplateDesignDocument::defaultTextHeight() : 10;
    if (type == ReportBand::Type::MasterData)
        band.dataSet = DocumentPrintForm::linesName();
    return band;
}

} // namespace

TemplateDesignDocument::TemplateDesignDocument(const ReportTemplate &report, int kindCode, const QString &filePath,
                                               QObject *parent)
    : QObject(parent)
    , m_report(report)
    , m_catalog(kindCode)
    , m_filePath(filePath)
{
    // Guarantees at least one page, so m_page 0 and page() are valid from the start.
    if (m_report.pages.isEmpty())
        m_report.pages.append(ReportTemplate::Page());
    // In memory the scanned form is named in full, so that undo and 另存为
    // never lose it; the file keeps it relative.
    const QString folder = templateFolder();
    // Relative paths are resolved against the template's folder. Absolute paths, and every path of
    // a document that has no file yet, are left as they are.
    for (ReportTemplate::Page &page : m_report.pages) {
        QString &image = page.background.image;
        if (!image.isEmpty() && QDir::isRelativePath(image) && !folder.isEmpty())
            image = QDir::cleanPath(QDir(folder).filePath(image));
    }
}

void TemplateDesignDocument::setPageIndex(int page)
{
    // Out-of-range and unchanged indexes are ignored. Object refs only mean something on one page,
    // so switching pages clears the selection.
    if (page < 0 || page >= m_report.pages.size() || page == m_page)
        return;
    m_page = page;
    m_selection.clear();
    m_currentBand = 0;
    emit changed();
    emit selectionChanged();
}

const ReportObject &TemplateDesignDocument::object(const DesignObjectRef &ref) const
{
    // Does no bounds check; the ref must point at an object on the current page.
    return page().bands.at(ref.band).objects.at(ref.index);
}

// These captions also name the undo steps of addBand and removeBand.
QString TemplateDesignDocument::bandCaption(ReportBand::Type type)
{
    switch (type) {
    case ReportBand::Type::ReportTitle:
        return QStringLiteral("报表标题");
    case ReportBand::Type::PageHeader:
        return QStringLiteral("页眉");
    case ReportBand::Type::ColumnHeader:
        return QStringLiteral("列标题");
    case ReportBand::Type::MasterData:
        return QStringLiteral("明细行（从表）");
    case ReportBand::Type::ColumnFooter:
        return QStringLiteral("每页合计");
    case ReportBand::Type::ReportSummary:
        return QStringLiteral("汇总");
    case ReportBand::Type::PageFooter:
        return QStringLiteral("页脚");
    }
    return QString();
}

// --- where things are -------------------------------------------------------------------------

QRectF TemplateDesignDocument::sheetRect(const DesignObjectRef &ref) const
{
    // Object geometry is stored relative to its band, so the layout's band origin is added to get
    // sheet coordinates.
    const DesignerLayout placed = layout();
    return object(ref).geometry.translated(placed.bandLeft(), placed.bandTop(ref.band));
}

// reach is the tolerance, in millimetres, for lines and outlines. A text is hit anywhere inside
// it, a line within reach of its segment, and any other object only near its outline. A click in
// the middle of a frame therefore falls through to what lies beneath. When a box is narrower than
// 2 × reach, inner is invalid and the whole grown box counts. Returns a default ref when nothing
// is hit.
DesignObjectRef TemplateDesignDocument::objectAt(const QPointF &sheet, double reach) const
{
    const DesignerLayout placed = layout();
    const auto &placements = placed.placements();
    // Texts first (they sit inside boxes and rules), then lines and box outlines; the last drawn wins.
    for (const bool texts : {true, false}) {
        // Walks the bands and objects backwards, so the one drawn last, on top, is found first.
        for (auto it = placements.crbegin(); it != placements.crend(); ++it) {
            const QList<ReportObject> &objects = page().bands.at(it->band).objects;
            for (int i = int(objects.size()) - 1; i >= 0; --i) {
                const ReportObject &candidate = objects.at(i);
                if ((candidate.type == ReportObject::Type::Text) != texts)
                    continue;
                const QRectF box = candidate.geometry.translated(placed.bandLeft(), it->top);
                bool hit = false;
                if (candidate.type == ReportObject::Type::Text) {
                    hit = box.normalized().contains(sheet);
                } else if (candidate.type == ReportObject::Type::Line) {
                    hit = distanceToSegment(sheet, box.topLeft(), box.bottomRight()) <= reach;
                } else {
                    const QRectF outer = box.normalized().adjusted(-reach, -reach, reach, reach);
                    const QRectF inner = box.normalized().adjusted(reach, reach, -reach, -reach);
                    hit = outer.contains(sheet) && !(inner.isValid() && inner.contains(sheet));
                }
                if (hit)
                    return {it->band, i};
            }
        }
    }
    return {};
}

QList<DesignObjectRef> TemplateDesignDocument::objectsWithin(const QRectF &sheetArea) const
{
    const DesignerLayout placed = layout();
    // Normalising lets a rubber band be dragged in any direction. Each box is grown by 0.01 so
    // rules with zero width or height can still intersect the area.
    const QRectF area = sheetArea.normalized();
    QList<DesignObjectRef> found;
    for (const DesignerLayout::Placement &placement : placed.placements()) {
        const QList<ReportObject> &objects = page().bands.at(placement.band).objects;
        for (int i = 0; i < objects.size(); ++i) {
            const QRectF box =
                objects.at(i).geometry.translated(placed.bandLeft(), placement.top).normalized().adjusted(-0.01, -0.01,
                                                                                                          0.01, 0.01);
            if (area.intersects(box))
                found.append({placement.band, i});
        }
    }
    return found;
}

// --- selection -------------------------------------------------------------------------------

QList<DesignObjectRef> TemplateDesignDocument::validSelection(const QList<DesignObjectRef> &refs) const
{
    // Drops refs outside the current page and duplicates, keeping the order, so the first ref
    // stays the primary one that nudge and select rely on.
    QList<DesignObjectRef> valid;
    for (const DesignObjectRef &ref : refs) {
        if (ref.band >= 0 && ref.band < page().bands.size() && ref.index >= 0
            && ref.index < page().bands.at(ref.band).objects.size() && !valid.contains(ref))
            valid.append(ref);
    }
    return valid;
}

void TemplateDesignDocument::select(const QList<DesignObjectRef> &refs)
{
    const QList<DesignObjectRef> valid = validSelection(refs);
    // The current band follows the first selected object even when the selection itself is
    // unchanged; the signal is emitted only on a real change.
    if (!valid.isEmpty())
        m_currentBand = valid.first().band;
    if (valid == m_selection)
        return;
    m_selection = valid;
    emit selectionChanged();
}

void TemplateDesignDocument::toggleSelected(const DesignObjectRef &ref)
{
    QList<DesignObjectRef> refs = m_selection;
    // Removes the ref if it is selected, otherwise appends it.
    if (!refs.removeOne(ref))
        refs.append(ref);
    select(refs);
}

void TemplateDesignDocument::setCurrentBand(int band)
{
    // An out-of-range band is ignored without a signal.
    if (band >= 0 && band < page().bands.size())
        m_currentBand = band;
}

// --- changes ---------------------------------------------------------------------------------

void TemplateDesignDocument::apply(const QString &what, const std::function<void(ReportTemplate::Page &)> &edit,
                                   const QList<DesignObjectRef> &selectionAfter, int mergeId)
{
    // The edit runs on a copy of the whole template, so it may change anything on the page. If the
    // copy equals the current template, no undo step is made and only the selection is applied.
    // Otherwise m_report changes only through the pushed command's redo.
    ReportTemplate after = m_report;
    edit(after.pages[m_page]);
    if (after == m_report) {
        select(selectionAfter);
        return;
    }
    m_undo.push(new TemplateChangeCommand(*this, what, {m_report, m_selection}, {after, selectionAfter}, mergeId));
}

void TemplateDesignDocument::applySelection(const QString &what,
                                            const std::function<void(ReportTemplate::Page &)> &edit, int mergeId)
{
    apply(what, edit, m_selection, mergeId);
}

void TemplateDesignDocument::restore(const ReportTemplate &report, const QList<DesignObjectRef> &selection)
{
    m_report = report;
    // Snapshots may hold any template, so the page index, the selection and the current band are
    // re-fitted to it. With no bands the current band becomes 0.
    m_page = std::clamp(m_page, 0, int(m_report.pages.size()) - 1);
    m_selection = validSelection(selection);
    if (!m_selection.isEmpty())
        m_currentBand = m_selection.first().band;
    m_currentBand = std::clamp(m_currentBand, 0, std::max(0, int(page().bands.size()) - 1));
    emit changed();
    emit selectionChanged();
}

DesignObjectRef TemplateDesignDocument::addObject(int band, const ReportObject &object)
{
    // An invalid band makes no change and returns a default ref.
    if (band < 0 || band >= page().bands.size())
        return {};
    // The object is appended, so its index is the band's current object count.
    const DesignObjectRef ref{band, int(page().bands.at(band).objects.size())};
    ReportObject added = object;
    added.geometry = cleaned(added.geometry);
    apply(QStringLiteral("添加对象"), [&](ReportTemplate::Page &page) { page.bands[band].objects.append(added); },
          {ref});
    return ref;
}

DesignObjectRef TemplateDesignDocument::dropField(const QString &dataSet, const QString &field, const QPointF &sheet)
{
    const TemplateFieldCatalog::Field *known = m_catalog.find(dataSet, field);
    const DesignerLayout placed = layout();
    // The field goes into the band at or above the drop point. A drop above every band falls into
    // the first placed band. An unknown field, or a page with no bands, adds nothing.
    int band = placed.bandAtOrAbove(sheet.y());
    if (band < 0 && !placed.placements().isEmpty())
        band = placed.placements().first().band;
    if (!known || band < 0)
        return {};
    // A numeric field from the document lines, dropped onto a ReportSummary band, becomes its sum
    // instead of its value.
    const bool sum = known->number && dataSet == DocumentPrintForm::linesName()
                     && page().bands.at(band).type == ReportBand::Type::ReportSummary;
    // Numbers get a 25 mm right-aligned box and other fields a 30 mm left-aligned one, placed at
    // the snapped drop point relative to the band.
    ReportObject object = ReportObject::textAt(
        QRectF(m_grid.snap(sheet.x() - placed.bandLeft()), m_grid.snap(sheet.y() - placed.bandTop(band)),
               known->number ? 25 : 30, defaultTextHeight()),
        sum ? known->sumExpression() : known->expression(),
        (known->number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (known->number)
        object.format = QStringLiteral("%8.2n");
    return addObject(band, object);
}

DesignObjectRef TemplateDesignDocument::addSum(const QString &field)
{
    const TemplateFieldCatalog::Field *known = m_catalog.find(DocumentPrintForm::linesName(), field);
    if (!known || !known->number)
        return {};
    const ReportBand::Type summaryType = ReportBand::Type::ReportSummary;
    int band = -1;
    // Uses the last ReportSummary band on the page. If there is none, one is inserted in band
    // order and the sum becomes its first object, at index 0.
    for (int i = 0; i < page().bands.size(); ++i) {
        if (page().bands.at(i).type == summaryType)
            band = i;
    }
    const int target = band >= 0 ? band : insertionIndex(page().bands, summaryType);
    const double width = 30;
    // The box sits against the right edge of the bands; a band narrower than 30 mm puts it at 0.
    const double x = std::max(0.0, m_grid.snap(layout().bandWidth() - width));
    ReportObject object = ReportObject::textAt(QRectF(x, 0, width, defaultTextHeight()), known->sumExpression(),
                                               Qt::AlignRight | Qt::AlignVCenter);
    object.format = QStringLiteral("%8.2n");
    // The ref is computed before apply, and it matches because the object is appended last.
    const int index = band >= 0 ? int(page().bands.at(band).objects.size()) : 0;
    apply(
        QStringLiteral("添加合计"),
        [&](ReportTemplate::Page &page) {
            if (band < 0)
                page.bands.insert(target, newBand(summaryType));
            page.bands[target].objects.append(object);
        },
        {{target, index}});
    return {target, index};
}

QPointF TemplateDesignDocument::snappedDelta(const ReportTemplate::Page &page, const QList<DesignObjectRef> &refs,
                                             const QPointF &delta) const
{
    // Only the primary object's top-left corner is snapped; the others move by the same delta, so
    // their positions relative to it stay as they were.
    if (refs.isEmpty() || !m_grid.snaps())
        return delta;
    const QRectF box = page.bands.at(refs.first().band).objects.at(refs.first().index).geometry.normalized();
    return QPointF(m_grid.snap(box.left() + delta.x()) - box.left(), m_grid.snap(box.top() + delta.y()) - box.top());
}

void TemplateDesignDocument::moveObjects(ReportTemplate::Page &page, const QList<DesignObjectRef> &refs,
                                         const QPointF &delta) const
{
    for (const DesignObjectRef &ref : refs) {
        QRectF &geometry = page.bands[ref.band].objects[ref.index].geometry;
        geometry = cleaned(geometry.translated(delta));
    }
}

void TemplateDesignDocument::nudge(int dx, int dy, bool fine, Nudge what)
{
    if (m_selection.isEmpty() || (dx == 0 && dy == 0))
        return;
    // Fine steps are 0.1 mm and never snap. Plain steps follow the grid whenever it snaps.
    const double step = fine ? 0.1 : 1;
    const bool onGrid = !fine && m_grid.snaps();
    // The next grid line the way the key points, at least one step on.
    const auto gridded = [&](double from, int direction) {
        if (!onGrid || direction == 0)
            return from + direction * step;
        // If snapping one step on lands back on, or behind, the starting point, the step goes a
        // whole grid step further instead. This keeps repeated key presses moving.
        const double target = m_grid.snap(from + direction * step);
        if (direction * (target - from) > 0.001)
            return target;
        return m_grid.snap(from + direction * m_grid.step());
    };
    // The first selected object sets the distance, and every selected object moves or grows by
    // that same amount.
    const QRectF primary = object(m_selection.first()).geometry.normalized();
    const bool moving = what == Nudge::Move;
    if (moving) {
        const QPointF delta(gridded(primary.left(), dx) - primary.left(), gridded(primary.top(), dy) - primary.top());
        applySelection(
            QStringLiteral("移动"), [&](ReportTemplate::Page &page) { moveObjects(page, m_selection, delta); },
            NudgeMergeId);
        return;
    }
    // A resize nudge moves the right and bottom edges only, as the bottom-right handle would.
    const double width = gridded(primary.right(), dx) - primary.right();
    const double height = gridded(primary.bottom(), dy) - primary.bottom();
    applySelection(
        QStringLiteral("调整大小"),
        [&](ReportTemplate::Page &page) {
            for (const DesignObjectRef &ref : m_selection) {
                ReportObject &changed = page.bands[ref.band].objects[ref.index];
                QRectF geometry = changed.geometry;
                const bool line = changed.type == ReportObject::Type::Line;
                // Boxes never shrink below SmallestBox. Lines can reach 0, and a side that is
                // already 0 is left alone, so level and upright rules stay that way.
                const double smallest = line ? 0 : SmallestBox;
                if (!line || geometry.width() != 0)
                    geometry.setWidth(std::max(smallest, geometry.width() + width));
                if (!line || geometry.height() != 0)
                    geometry.setHeight(std::max(smallest, geometry.height() + height));
                changed.geometry = cleaned(geometry);
            }
        },
        NudgeMergeId + 1);
}

void TemplateDesignDocument::moveSelection(const QPointF &delta)
{
    // The delta is used as given, with no grid snapping.
    applySelection(QStringLiteral("移动"),
                   [&](ReportTemplate::Page &page) { moveObjects(page, m_selection, delta); });
}

void TemplateDesignDocument::setGeometry(const DesignObjectRef &ref, const QRectF &geometry)
{
    // A ref that is not valid on the current page is ignored.
    if (validSelection({ref}).isEmpty())
        return;
    applySelection(QStringLiteral("位置和大小"), [&](ReportTemplate::Page &page) {
        page.bands[ref.band].objects[ref.index].geometry = cleaned(geometry);
    });
}

void TemplateDesignDocument::align(SelectionArranger::Edge edge)
{
    // Boxes are compared in sheet coordinates, so objects in different bands can be aligned. The
    // moves list runs parallel to m_selection.
    QList<QRectF> boxes;
    for (const DesignObjectRef &ref : m_selection)
        boxes.append(sheetRect(ref));
    const QList<QPointF> moves = SelectionArranger::align(boxes, edge);
    applySelection(QStringLiteral("对齐"), [&](ReportTemplate::Page &page) {
        for (int i = 0; i < m_selection.size(); ++i)
            moveObjects(page, {m_selection.at(i)}, moves.at(i));
    });
}

void TemplateDesignDocument::distribute(Qt::Orientation orientation)
{
    QList<QRectF> boxes;
    for (const DesignObjectRef &ref : m_selection)
        boxes.append(sheetRect(ref));
    const QList<QPointF> moves = SelectionArranger::distribute(boxes, orientation);
    applySelection(QStringLiteral("等距分布"), [&](ReportTemplate::Page &page) {
        for (int i = 0; i < m_selection.size(); ++i)
            moveObjects(page, {m_selection.at(i)}, moves.at(i));
    });
}

void TemplateDesignDocument::changeSelected(const QString &what, const std::function<void(ReportObject &)> &change)
{
    applySelection(what, [&](ReportTemplate::Page &page) {
        for (const DesignObjectRef &ref : m_selection)
            change(page.bands[ref.band].objects[ref.index]);
    });
}

void TemplateDesignDocument::deleteSelected()
{
    if (m_selection.isEmpty())
        return;
    // Deleting from the highest band and index downwards keeps the indexes still to be removed
    // valid. The selection is emptied.
    QList<DesignObjectRef> doomed = m_selection;
    std::sort(doomed.begin(), doomed.end(), [](const DesignObjectRef &a, const DesignObjectRef &b) {
        return a.band != b.band ? a.band > b.band : a.index > b.index;
    });
    apply(
        QStringLiteral("删除"),
        [&](ReportTemplate::Page &page) {
            for (const DesignObjectRef &ref : doomed)
                page.bands[ref.band].objects.removeAt(ref.index);
        },
        {});
}

void TemplateDesignDocument::copySelected()
{
    if (m_selection.isEmpty())
        return;
    // Copies into the document's own list. The paste count is reset, so the first paste after a
    // copy is offset by PasteOffset.
    m_clipboard.clear();
    for (const DesignObjectRef &ref : m_selection)
        m_clipboard.append(object(ref));
    m_pasteCount = 0;
}

void TemplateDesignDocument::paste()
{
    if (m_clipboard.isEmpty() || page().bands.isEmpty())
        return;
    // Pastes into the current band. The objects keep their band-relative geometry, shifted by the
    // growing offset.
    const int band = std::clamp(m_currentBand, 0, int(page().bands.size()) - 1);
    ++m_pasteCount;
    const QPointF offset(PasteOffset * m_pasteCount, PasteOffset * m_pasteCount);
    QList<DesignObjectRef> pasted;
    // The new refs are consecutive indexes after the band's existing objects, since the copies are
    // appended in clipboard order.
    int index = int(page().bands.at(band).objects.size());
    for (int i = 0; i < m_clipboard.size(); ++i)
        pasted.append({band, index++});
    apply(
        QStringLiteral("粘贴"),
        [&](ReportTemplate::Page &page) {
            // Taken by value, so the clipboard keeps its unshifted geometry for later pastes.
            for (ReportObject copy : m_clipboard) {
                copy.geometry = cleaned(copy.geometry.translated(offset));
                page.bands[band].objects.append(copy);
            }
        },
        pasted);
}

void TemplateDesignDocument::changeBand(int band, const QString &what, const std::function<void(ReportBand &)> &change)
{
    if (band < 0 || band >= page().bands.size())
        return;
    applySelection(what, [&](ReportTemplate::Page &page) { change(page.bands[band]); });
}

int TemplateDesignDocument::addBand(ReportBand::Type type)
{
    // A page holds one band per type here; asking for an existing type returns its index without
    // any change.
    for (int i = 0; i < page().bands.size(); ++i) {
        if (page().bands.at(i).type == type)
            return i;
    }
    const int index = insertionIndex(page().bands, type);
    apply(
        QStringLiteral("添加%1").arg(bandCaption(type)),
        [&](ReportTemplate::Page &page) { page.bands.insert(index, newBand(type)); }, {});
    // Set after apply, because the restore that apply triggers has just moved the current band.
    m_currentBand = index;
    return index;
}

void TemplateDesignDocument::removeBand(int band)
{
    if (band < 0 || band >= page().bands.size())
        return;
    // The band's objects go with it, and the selection is cleared.
    apply(
        QStringLiteral("删除%1").arg(bandCaption(page().bands.at(band).type)),
        [&](ReportTemplate::Page &page) { page.bands.removeAt(band); }, {});
}

void TemplateDesignDocument::changePage(const QString &what,
                                        const std::function<void(ReportTemplate::Page &)> &change)
{
    applySelection(what, change);
}

void TemplateDesignDocument::setBackgroundImage(const QString &file)
{
    changePage(QStringLiteral("背景图"), [&](ReportTemplate::Page &page) {
        // An empty name clears the background. Any other name is stored absolute and is made
        // relative again only by saveTo.
        page.background.image = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    });
}

QString TemplateDesignDocument::backgroundFile() const
{
    return page().background.image;
}

QString TemplateDesignDocument::templateFolder() const
{
    return m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).absolutePath();
}

// --- dragging --------------------------------------------------------------------------------

void TemplateDesignDocument::beginDrag()
{
    // Keeps the template and selection as they were when the drag began; the drag calls below
    // rebuild from this copy and never stack.
    m_dragStart = m_report;
    m_dragSelection = m_selection;
}

void TemplateDesignDocument::dragMove(const QPointF &delta)
{
    // The delta is the whole distance since beginDrag, not the last step, because each call starts
    // again from the saved template. No undo step exists until endDrag.
    if (!m_dragStart)
        return;
    m_report = *m_dragStart;
    ReportTemplate::Page &page = m_report.pages[m_page];
    moveObjects(page, m_dragSelection, snappedDelta(page, m_dragSelection, delta));
    emit changed();
}

void TemplateDesignDocument::dragResize(const DesignObjectRef &ref, Handle handle, const QPointF &sheet)
{
    if (!m_dragStart || validSelection({ref}).isEmpty())
        return;
    m_report = *m_dragStart;
    const DesignerLayout placed = layout();
    // The sheet point is converted to band-relative coordinates and snapped to the grid.
    const QPointF point(m_grid.snap(sheet.x() - placed.bandLeft()), m_grid.snap(sheet.y() - placed.bandTop(ref.band)));
    ReportObject &resized = m_report.pages[m_page].bands[ref.band].objects[ref.index];
    QRectF box = resized.geometry;
    // The Start handle moves a line's top-left end, and any other handle moves its bottom-right
    // end.
    if (resized.type == ReportObject::Type::Line) {
        // Rules stay level or upright, as they were drawn.
        QPointF end = point;
        const QPointF other = handle == Handle::Start ? box.bottomRight() : box.topLeft();
        if (box.height() == 0)
            end.setY(other.y());
        else if (box.width() == 0)
            end.setX(other.x());
        if (handle == Handle::Start)
            box.setTopLeft(end);
        else
            box.setBottomRight(end);
    } else {
        const bool left = handle == Handle::Left || handle == Handle::TopLeft || handle == Handle::BottomLeft;
        const bool right = handle == Handle::Right || handle == Handle::TopRight || handle == Handle::BottomRight;
        const bool top = handle == Handle::Top || handle == Handle::TopLeft || handle == Handle::TopRight;
        const bool bottom = handle == Handle::Bottom || handle == Handle::BottomLeft || handle == Handle::BottomRight;
        // Each dragged edge stops SmallestBox short of the opposite edge. Example: with the right
        // edge at 40, dragging the left handle to 45 leaves the left edge at 39.5.
        if (left)
            box.setLeft(std::min(point.x(), box.right() - SmallestBox));
        if (right)
            box.setRight(std::max(point.x(), box.left() + SmallestBox));
        if (top)
            box.setTop(std::min(point.y(), box.bottom() - SmallestBox));
        if (bottom)
            box.setBottom(std::max(point.y(), box.top() + SmallestBox));
    }
    resized.geometry = cleaned(box);
    emit changed();
}

void TemplateDesignDocument::dragBandHeight(int band, double height)
{
    if (!m_dragStart || band < 0 || band >= page().bands.size())
        return;
    m_report = *m_dragStart;
    // The snapped height is never less than 1.
    m_report.pages[m_page].bands[band].height = std::max(1.0, m_grid.snap(height));
    emit changed();
}

QList<DesignObjectRef> TemplateDesignDocument::rehome(ReportTemplate::Page &page,
                                                      const QList<DesignObjectRef> &refs) const
{
    // After a drag, each object whose top now lies in another band is moved into that band. Its y
    // is shifted by the difference of the band tops, so it keeps its place on the sheet. Example:
    // y 2 in a band at 30 moved into a band at 20 becomes y 12. The returned refs follow the input
    // order.
    const DesignerLayout placed(page);
    struct Move
    {
        DesignObjectRef from;
        int to;
    };
    QList<Move> moves;
    for (const DesignObjectRef &ref : refs) {
        const double top = placed.bandTop(ref.band) + page.bands.at(ref.band).objects.at(ref.index).geometry.normalized().top();
        const int target = placed.bandAt(top);
        // bandAt gives -1 outside every band, and such objects stay in their own band.
        if (target >= 0 && target != ref.band)
            moves.append({ref, target});
    }
    if (moves.isEmpty())
        return refs;
    QList<ReportObject> carried;
    for (const Move &move : moves) {
        ReportObject object = page.bands.at(move.from.band).objects.at(move.from.index);
        object.geometry = cleaned(
            object.geometry.translated(0, placed.bandTop(move.from.band) - placed.bandTop(move.to)));
        carried.append(object);
    }
    // Take the moved objects out, highest index first, then put them in their new bands.
    QList<DesignObjectRef> removed;
    for (const Move &move : moves)
        removed.append(move.from);
    std::sort(removed.begin(), removed.end(), [](const DesignObjectRef &a, const DesignObjectRef &b) {
        return a.band != b.band ? a.band > b.band : a.index > b.index;
    });
    for (const DesignObjectRef &ref : removed)
        page.bands[ref.band].objects.removeAt(ref.index);
    QList<DesignObjectRef> result;
    for (const DesignObjectRef &ref : refs) {
        const auto moved = std::find_if(moves.cbegin(), moves.cend(), [&](const Move &m) { return m.from == ref; });
        if (moved != moves.cend()) {
            const int at = int(moved - moves.cbegin());
            page.bands[moved->to].objects.append(carried.at(at));
            result.append({moved->to, int(page.bands.at(moved->to).objects.size()) - 1});
            continue;
        }
        // Objects that stay lose one index for each removed object that sat before them in the
        // same band.
        int shift = 0;
        for (const DesignObjectRef &gone : removed) {
            if (gone.band == ref.band && gone.index < ref.index)
                ++shift;
        }
        result.append({ref.band, ref.index - shift});
    }
    return result;
}

void TemplateDesignDocument::endDrag(const QString &what)
{
    if (!m_dragStart)
        return;
    // The after state is rehomed on a copy, then m_report goes back to the start. This way the
    // pushed command's before state is the start, and its redo installs the result.
    ReportTemplate after = m_report;
    const QList<DesignObjectRef> selectionAfter = rehome(after.pages[m_page], m_dragSelection);
    m_report = *m_dragStart;
    m_dragStart.reset();
    // A drag that changed nothing makes no undo step. It only redraws the restored start.
    if (after == m_report) {
        emit changed();
        return;
    }
    // No merge id is passed, so each drag is its own undo step.
    m_undo.push(new TemplateChangeCommand(*this, what, {m_report, m_dragSelection}, {after, selectionAfter}));
}

void TemplateDesignDocument::cancelDrag()
{
    if (!m_dragStart)
        return;
    // Puts back the template saved at beginDrag and ends the drag without an undo step.
    m_report = *m_dragStart;
    m_dragStart.reset();
    emit changed();
}

// --- checks and saving -----------------------------------------------------------------------

QString TemplateDesignDocument::problemOf(const ReportObject &object) const
{
    // Only texts are checked. An empty result means no problem. An unrecognised expression is
    // reported before any unknown field, and only the first problem found is returned.
    if (object.type != ReportObject::Type::Text)
        return QString();
    QStringList unknown;
    const QList<ReportExpression::FieldReference> references = ReportExpression::fieldReferences(object.text, &unknown);
    if (!unknown.isEmpty())
        return QStringLiteral("表达式“[%1]”无法识别").arg(unknown.first());
    for (const ReportExpression::FieldReference &reference : references) {
        if (!m_catalog.find(reference.dataSet, reference.field))
            return QStringLiteral("字段“%1.%2”不存在").arg(reference.dataSet, reference.field);
    }
    return QString();
}

QList<DesignObjectRef> TemplateDesignDocument::objectsWithProblems() const
{
    QList<DesignObjectRef> found;
    for (int band = 0; band < page().bands.size(); ++band) {
        const QList<ReportObject> &objects = page().bands.at(band).objects;
        for (int i = 0; i < objects.size(); ++i) {
            if (!problemOf(objects.at(i)).isEmpty())
                found.append({band, i});
        }
    }
    return found;
}

void TemplateDesignDocument::saveTo(const QString &path)
{
    // Every page is checked before anything is written; the first problem throws TemplateError,
    // and the file and m_filePath are left untouched.
    for (const ReportTemplate::Page &page : m_report.pages) {
        for (const ReportBand &band : page.bands) {
            for (const ReportObject &object : band.objects) {
                const QString problem = problemOf(object);
                if (!problem.isEmpty())
                    throw TemplateError(QStringLiteral("%1，模板没有保存。请改正后再保存。").arg(problem));
            }
        }
    }
    // Background paths are made relative to the target folder in a copy, so the document in memory
    // keeps them absolute.
    ReportTemplate written = m_report;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (ReportTemplate::Page &page : written.pages) {
        if (!page.background.image.isEmpty() && QDir::isAbsolutePath(page.background.image))
            page.background.image = folder.relativeFilePath(page.background.image);
    }
    // What the engine refuses on loading is never written.
    DocumentReports::checkFields(written, QFileInfo(path).fileName(), kindCode());
    TemplateFile::save(written, path);
    // Later relative paths and templateFolder follow the new location. Marking the stack clean
    // ties the saved state to this point in the undo history.
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_undo.setClean();
    emit changed();
}
