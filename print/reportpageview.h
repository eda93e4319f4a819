#pragma once

#include <QImage>
#include <QWidget>

class ReportRenderer;

// One page of a prepared report on screen, at a zoom, on a white sheet
// with a shadow. The page is painted into an image once per page and zoom.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const ReportRenderer *report, int page, double zoom);
    // The page as shown, for looking at it.
    QImage pageImage() const { return m_image; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportRenderer *m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_image;
};
