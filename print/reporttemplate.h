#pragma once

#include "print/reportband.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

// A print template: one or more pages, each with its paper and bands. The
// engine prints every template page in turn, each as many sheets as its data
// needs. Templates are read and written by TemplateFile.
struct ReportTemplate
{
    // The paper in millimetres as it lies in the printer (width × height).
    // Landscape turns it: the page is then drawn height wide.
    struct PageSetup
    {
        QSizeF size = QSizeF(210, 297);
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QMarginsF margins = QMarginsF(10, 10, 10, 10);

        // The page as drawn, orientation applied.
        QSizeF drawnSize() const;
        // The area inside the margins, in millimetres from the page's corner.
        QRectF printableArea() const;
        QPageLayout pageLayout() const;

        friend bool operator==(const PageSetup &, const PageSetup &) = default;
    };

    // A picture of the pre-printed form the page is printed on, for lining
    // fields up with its boxes in the designer. It is never printed.
    struct Background
    {
        // Relative to the template file's folder (absolute paths are kept as written).
        QString image;
        // Millimetres from the page's top left corner.
        QPointF position;
        // 1: the picture at the size its resolution gives it.
        double scale = 1;

        friend bool operator==(const Background &, const Background &) = default;
    };

    struct Page
    {
        PageSetup setup;
        Background background;
        QList<ReportBand> bands;

        // The band of that type, or null; a page holds each type at most once.
        const ReportBand *band(ReportBand::Type type) const;
        ReportBand *band(ReportBand::Type type);

        friend bool operator==(const Page &, const Page &) = default;
    };

    QString name;
    QList<Page> pages;

    friend bool operator==(const ReportTemplate &, const ReportTemplate &) = default;
};
