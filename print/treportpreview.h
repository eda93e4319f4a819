#pragma once

#include "print/reportjob.h"

#include <QDialog>
#include <QPageLayout>

#include <optional>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class ReportPageView;

// The preview of a print job: one page at a time, scaled; 打印 (with the
// printer dialog), 导出PDF, 页面设置, zoom and page navigation. Pages are
// painted when shown, so a job of hundreds of pages opens at once.
class TReportPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TReportPreview(ReportJob job, QWidget *parent = nullptr);
    ~TReportPreview() override;

    const ReportJob &job() const { return m_job; }
    int pageCount() const { return m_pages.size(); }
    int currentPage() const { return m_current; }
    double zoom() const { return m_zoom; }

    void showPage(int page);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_current - 1); }
    void nextPage() { showPage(m_current + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitWidth();

    // 打印: the printer dialog, then the whole job. False when cancelled or refused.
    bool printJob();
    // 导出PDF: asks for a file; exportPdf(path) writes it. False (and a message) on failure.
    void exportPdfAsked();
    bool exportPdf(const QString &path);
    // 页面设置: the paper the printer is given; kept for the next 打印.
    void pageSetup();

    QAction *printAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *pageSetupAction = nullptr;
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *fitWidthAction = nullptr;
    QAction *firstAction = nullptr;
    QAction *previousAction = nullptr;
    QAction *nextAction = nullptr;
    QAction *lastAction = nullptr;
    QAction *closeAction = nullptr;
    QSpinBox *pageBox = nullptr;
    QLabel *pageCountLabel = nullptr;
    ReportPageView *pageView = nullptr;

    QSize sizeHint() const override;

private:
    struct PageRef
    {
        int report = 0;
        int page = 0;
    };

    void buildToolBar(QWidget *bar);
    void updateCommands();

    ReportJob m_job;
    QList<PageRef> m_pages;
    int m_current = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll = nullptr;
    std::optional<QPageLayout> m_chosenLayout;
};
