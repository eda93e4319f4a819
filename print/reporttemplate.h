#pragma once

#include "print/reportband.h"

#include <QList>
#include <QMarginsF>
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

    struct Page
    {
        PageSetup setup;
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
