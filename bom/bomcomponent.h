#pragma once

#include <QString>

// One node of a series' component tree: an assembly ("部件") that groups
// others, or a part ("组件").
struct BomComponent
{
    int id = 0;
    int seriesId = 0;
    QString number;
    QString name;
    int parentId = 0;
    bool isPart = false;
};
