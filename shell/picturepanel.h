#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A picture scaled to fill the widget, or a plain colour when the picture
// could not be loaded.
class PicturePanel : public QWidget
{
    Q_OBJECT

public:
    explicit PicturePanel(const QString &picture, const QColor &fallback, QWidget *parent = nullptr);

    bool hasPicture() const { return !m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    QColor m_fallback;
};
