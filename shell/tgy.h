#pragma once

#include <QDialog>

// "关于我们": one picture; a click or Esc closes it.
class Tgy : public QDialog
{
    Q_OBJECT

public:
    explicit Tgy(QWidget *parent = nullptr);

    static QString pictureName();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
