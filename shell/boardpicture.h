#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A band of the navigation board (the banner, the bottom strip): its
// picture at its own width from the left, its last column carried on to
// the right edge, so a wide screen stretches nothing drawn. Without a
// picture the band is the fallback colour.
class BoardPicture : public QWidget
{
    Q_OBJECT

public:
    BoardPicture(const QPixmap &picture, const QColor &fallback, QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QColor m_fill; // without a picture
};
