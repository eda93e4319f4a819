#pragma once

#include "print/printdataset.h"
#include "print/reporttemplate.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>

class QPainter;

// Lays a template out over its data sets ("主表", "从表") and paints the
// resulting pages on any paint device: a window, a QImage, a QPrinter or a
// QPdfWriter. Millimetres turn into the device's dots by its resolution, so
// the same page measures the same on paper, in a PDF and in the preview.
class ReportRenderer
{
public:
    // One band as placed on a page.
    struct PlacedBand
    {
        int band = 0;      // index into the template page's bands
        double top = 0;    // millimetres from the top of the sheet
        int row = -1;      // master data: the row of its data set
        bool emptyRow = false; // master data: a ruled row that fills a short page
    };

    struct Page
    {
        int templatePage = 0;
        QList<PlacedBand> bands;
    };

    ReportRenderer(const ReportTemplate &report, const QList<PrintDataSet> &dataSets,
                   const QDateTime &printed = QDateTime::currentDateTime());

    const ReportTemplate &report() const { return m_report; }
    const QList<PrintDataSet> &dataSets() const { return m_dataSets; }
    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages.at(index); }
    // The sheet of a page, for the printer.
    QPageLayout pageLayout(int index) const;
    // The page as drawn, in millimetres.
    QSizeF pageSize(int index) const;

    // Paints page `index` (from 0) with the sheet's top left corner at the
    // painter's origin, measured by the painter's device.
    void paintPage(QPainter &painter, int index) const;

    // The family of the CJK font texts use when they name none.
    static QString defaultFontFamily();

private:
    void layOut();
    void layOutTemplatePage(int templatePage);
    const PrintDataSet *dataSet(const QString &name) const;

    ReportTemplate m_report;
    QList<PrintDataSet> m_dataSets;
    QDateTime m_printed;
    QList<Page> m_pages;
};
