#pragma once

#include "kiosk/kioskscreen.h"

#include <QList>

class TapArea;
class Timagebutton;

namespace kiosk {

// The kiosk's main screen. Only "物料查询" leads anywhere; "仓位查询",
// "单据查询", "报表查询", "其他查询" and "联系我们" have no function yet and
// do nothing when tapped.
class TForm1 : public KioskScreen
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    QList<Timagebutton *> buttons; // in screen order, "物料查询" first
    TapArea *lockArea = nullptr;

signals:
    void lookupRequested();
    void lockRequested();
};

} // namespace kiosk
