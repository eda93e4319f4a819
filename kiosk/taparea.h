#pragma once

#include <QWidget>

// An invisible area that reports taps: the hidden exit and lock corners.
class TapArea : public QWidget
{
    Q_OBJECT

public:
    explicit TapArea(QWidget *parent = nullptr);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
