#pragma once

#include "print/designobjectref.h"
#include "print/templatedesigndocument.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// The page of the template designer: the sheet at true size times the
// zoom, its margins, the millimetre grid, the scanned form behind it, the
// bands with their names in the left margin and the objects on them. The
// mouse selects, places, moves and resizes; the arrow keys nudge (Shift:
// 0.1 mm off the grid; Ctrl: resize). All changes go to the document.
class TemplateCanvas : public QWidget
{
    Q_OBJECT

public:
    enum class Tool { Select, Text, Field, Line, Rectangle, Frame };

    static QString fieldMimeType();

    explicit TemplateCanvas(TemplateDesignDocument &document, QWidget *parent = nullptr);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    bool backgroundShown() const { return m_showBackground; }
    void setBackgroundShown(bool shown);

    // Millimetres on the sheet and pixels of this widget.
    QPointF toSheet(const QPointF &widget) const;
    QPointF toWidget(const QPointF &sheet) const;
    double pixelsPerMillimetre() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cursorMoved(const QPointF &sheet);
    void toolChanged(TemplateCanvas::Tool tool);
    void editTextRequested();
    void zoomStep(int steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Mode { None, Pressed, Move, Resize, BandHeight, Rubber };

    void paintRuler(QPainter &painter) const;
    void paintGrid(QPainter &painter, const QRectF &pagePx) const;
    void paintBackground(QPainter &painter) const;
    void paintBands(QPainter &painter) const;
    void paintObject(QPainter &painter, const ReportObject &object, const QRectF &box, bool problem) const;
    void paintSelection(QPainter &painter) const;
    QRectF objectPixels(const DesignObjectRef &ref) const;
    QList<QPair<TemplateDesignDocument::Handle, QRectF>> handles() const;
    TemplateDesignDocument::Handle handleAt(const QPointF &widget) const;
    int bandEdgeAt(const QPointF &widget) const;
    void placeObject(const QPointF &sheet);
    void updateCursor(const QPointF &widget);
    const QImage &backgroundImage() const;
    QSizeF pageSizeShown() const;

    TemplateDesignDocument &m_document;
    double m_zoom = 1.0;
    Tool m_tool = Tool::Select;
    bool m_showBackground = true;
    Mode m_mode = Mode::None;
    QPointF m_pressAt;
    QPointF m_rubberTo;
    DesignObjectRef m_pressedObject;
    TemplateDesignDocument::Handle m_handle = TemplateDesignDocument::Handle::None;
    int m_band = -1;
    bool m_additive = false;
    mutable QString m_loadedImagePath;
    mutable QImage m_image;
};
