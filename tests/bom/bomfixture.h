#pragma once

#include "bom/bomstore.h"

#include <QSqlDatabase>
#include <QString>

// Two small series as a clerk would have them: 电机系列 (A) with an assembly
// 01 机壳 holding the parts 01.01 螺钉 and 01.02 垫片, and a loose part
// 02 铭牌; 水泵系列 (B) with a part 01 叶轮 of the same code. One standard
// product A-1 is made from series A with the assembly and 螺钉.
struct BomFixture
{
    explicit BomFixture(QSqlDatabase db);

    // A part as the component tree holds it; parts come with the delivered data.
    static int addPart(QSqlDatabase db, int seriesId, int parentId, const QString &code, const QString &name);

    int seriesA = 0;
    int seriesB = 0;
    int housing = 0;
    int screw = 0;
    int washer = 0;
    int plate = 0;
    int impeller = 0;
    int standardProduct = 0;
};
