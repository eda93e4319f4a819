#pragma once

#include "print/reportrenderer.h"

#include <QList>
#include <QString>

#include <QPageLayout>

#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPrinter;

// One print job: the pages of one or more prepared reports, in order, on
// one device. A batch of documents is one job, so a shared printer's queue
// cannot interleave another user's pages with them, and one PDF file.
class ReportJob
{
public:
    ReportJob() = default;
    explicit ReportJob(std::shared_ptr<const ReportRenderer> report);

    void add(std::shared_ptr<const ReportRenderer> report);
    bool isEmpty() const { return m_reports.isEmpty(); }
    int reportCount() const { return int(m_reports.size()); }
    const ReportRenderer &report(int index) const { return *m_reports.at(index); }
    int pageCount() const;
    // Page setup: every page on this sheet instead of its template's paper,
    // drawn from the sheet's top left corner at its own size.
    void setSheet(const QPageLayout &sheet) { m_sheet = sheet; }

    // Every page on `device`, each sheet sized as its template page asks.
    // Throws PrintError when the device cannot be painted on.
    void paint(QPagedPaintDevice &device) const;
    void print(QPrinter &printer) const;
    // Writes the pages as one PDF with its fonts embedded. Throws PrintError.
    void writePdf(const QString &path, const QString &title = QString()) const;

private:
    QList<std::shared_ptr<const ReportRenderer>> m_reports;
    std::optional<QPageLayout> m_sheet;
};
