#pragma once

#include <QWidget>

// The splash window shown while the program starts.
class TDebarkation : public QWidget
{
    Q_OBJECT

public:
    explicit TDebarkation(QWidget *parent = nullptr);

    // Keeps the splash up until the whole-second count of the monotonic
    // clock has advanced by two (one to two seconds), handling events
    // meanwhile so that the window paints and the desktop stays responsive.
    void holdTwoSeconds();

    static QString pictureName();
};
