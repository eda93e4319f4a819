#pragma once

#include <QWidget>

// The side panel of a board page that holds its report links, drawn as a
// light card. A click on its free space (not on a link) is reported.
class BoardSidePanel : public QWidget
{
    Q_OBJECT

public:
    explicit BoardSidePanel(QWidget *parent = nullptr);

signals:
    void freeSpaceClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
