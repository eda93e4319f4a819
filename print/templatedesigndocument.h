#pragma once

#include "print/designerlayout.h"
#include "print/designgrid.h"
#include "print/designobjectref.h"
#include "print/reporttemplate.h"
#include "print/selectionarranger.h"
#include "print/templatefieldcatalog.h"

#include <QList>
#include <QObject>
#include <QUndoStack>

#include <functional>
#include <optional>

// A template being designed: the template, the objects selected, the grid,
// the clipboard and every change as one undo step. The designer's windows
// only show it and call it; everything they do to a template is done here,
// so it can be driven and checked without a window. Object geometry is in
// millimetres from the band's top left corner, "sheet" positions from the
// page's top left corner as DesignerLayout places the bands.
class TemplateDesignDocument : public QObject
{
    Q_OBJECT

public:
    // The handles a box is resized by; a line has its two ends.
    enum class Handle { None, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Start, End };
    enum class Nudge { Move, Resize };

    TemplateDesignDocument(const ReportTemplate &report, int kindCode, const QString &filePath,
                           QObject *parent = nullptr);

    const ReportTemplate &report() const { return m_report; }
    int kindCode() const { return m_catalog.kindCode(); }
    const TemplateFieldCatalog &fields() const { return m_catalog; }
    QString filePath() const { return m_filePath; }
    bool isModified() const { return !m_undo.isClean(); }
    QUndoStack &undoStack() { return m_undo; }
    DesignGrid &grid() { return m_grid; }
    const DesignGrid &grid() const { return m_grid; }

    int pageIndex() const { return m_page; }
    void setPageIndex(int page);
    const ReportTemplate::Page &page() const { return m_report.pages.at(m_page); }
    const ReportBand &band(int band) const { return page().bands.at(band); }
    const ReportObject &object(const DesignObjectRef &ref) const;
    DesignerLayout layout() const { return DesignerLayout(page()); }
    // The band's name as the designer shows it: "页眉".
    static QString bandCaption(ReportBand::Type type);

    // --- where things are ---------------------------------------------------------------
    QRectF sheetRect(const DesignObjectRef &ref) const;
    // The topmost object under a point of the sheet (lines within `reach`).
    DesignObjectRef objectAt(const QPointF &sheet, double reach = 1) const;
    QList<DesignObjectRef> objectsWithin(const QRectF &sheetArea) const;

    // --- selection ----------------------------------------------------------------------
    const QList<DesignObjectRef> &selection() const { return m_selection; }
    bool isSelected(const DesignObjectRef &ref) const { return m_selection.contains(ref); }
    void select(const QList<DesignObjectRef> &refs);
    void toggleSelected(const DesignObjectRef &ref);
    // The band new and pasted objects go to.
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // --- changes: each is one undo step ---------------------------------------------------
    DesignObjectRef addObject(int band, const ReportObject &object);
    // A field from the tree dropped on a band at a sheet point; a number
    // field of the lines dropped on the report summary becomes its sum.
    DesignObjectRef dropField(const QString &dataSet, const QString &field, const QPointF &sheet);
    // The sum of a line field in the report summary (made when missing).
    DesignObjectRef addSum(const QString &field);
    // Arrow keys: 1 mm (on the grid when it snaps) or, fine, 0.1 mm ignoring the grid.
    void nudge(int dx, int dy, bool fine, Nudge what = Nudge::Move);
    void moveSelection(const QPointF &delta);
    void setGeometry(const DesignObjectRef &ref, const QRectF &geometry);
    void align(SelectionArranger::Edge edge);
    void distribute(Qt::Orientation orientation);
    void changeSelected(const QString &what, const std::function<void(ReportObject &)> &change);
    void deleteSelected();
    void copySelected();
    bool canPaste() const { return !m_clipboard.isEmpty(); }
    void paste();
    void changeBand(int band, const QString &what, const std::function<void(ReportBand &)> &change);
    int addBand(ReportBand::Type type);
    void removeBand(int band);
    void changePage(const QString &what, const std::function<void(ReportTemplate::Page &)> &change);
    // The scanned form, given as a file; kept relative to the template's folder.
    void setBackgroundImage(const QString &file);
    // The background picture's file as the designer opens it ("" when none).
    QString backgroundFile() const;

    // --- dragging with the mouse: one undo step from press to release ---------------------
    void beginDrag();
    // Everything selected by `delta` from where the drag began; the first
    // selected object lands on the grid when it snaps.
    void dragMove(const QPointF &delta);
    void dragResize(const DesignObjectRef &ref, Handle handle, const QPointF &sheet);
    void dragBandHeight(int band, double height);
    // Objects dragged onto another band move to it.
    void endDrag(const QString &what);
    void cancelDrag();
    bool isDragging() const { return m_dragStart.has_value(); }

    // --- checks and saving ------------------------------------------------------------------
    // What is wrong with a text's expressions ("" when nothing): an unknown
    // field or an expression the engine does not know, named.
    QString problemOf(const ReportObject &object) const;
    QList<DesignObjectRef> objectsWithProblems() const;
    // Writes the template to `path`, its background kept relative to it.
    // Throws TemplateError, also when an expression names an unknown field,
    // and then writes nothing.
    void saveTo(const QString &path);

    // Used by the undo commands.
    void restore(const ReportTemplate &report, const QList<DesignObjectRef> &selection);

    static double defaultTextHeight() { return 6; }

signals:
    void changed();
    void selectionChanged();

private:
    void apply(const QString &what, const std::function<void(ReportTemplate::Page &)> &edit,
               const QList<DesignObjectRef> &selectionAfter, int mergeId = -1);
    void applySelection(const QString &what, const std::function<void(ReportTemplate::Page &)> &edit,
                        int mergeId = -1);
    QList<DesignObjectRef> validSelection(const QList<DesignObjectRef> &refs) const;
    void moveObjects(ReportTemplate::Page &page, const QList<DesignObjectRef> &refs, const QPointF &delta) const;
    QPointF snappedDelta(const ReportTemplate::Page &page, const QList<DesignObjectRef> &refs,
                         const QPointF &delta) const;
    QList<DesignObjectRef> rehome(ReportTemplate::Page &page, const QList<DesignObjectRef> &refs) const;
    QString rebasedBackground(const QString &image, const QString &fromFolder, const QString &toFolder) const;
    QString templateFolder() const;

    ReportTemplate m_report;
    TemplateFieldCatalog m_catalog;
    QString m_filePath;
    int m_page = 0;
    int m_currentBand = 0;
    QList<DesignObjectRef> m_selection;
    DesignGrid m_grid;
    QUndoStack m_undo;
    QList<ReportObject> m_clipboard;
    int m_pasteCount = 0;
    std::optional<ReportTemplate> m_dragStart;
    QList<DesignObjectRef> m_dragSelection;
};
