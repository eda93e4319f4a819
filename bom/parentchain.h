#pragma once

#include <QHash>

// True when following the parents up from `id` (0 ends the chain) comes back
// to it: such a node is placed at the top rather than lost in a loop.
inline bool isOwnAncestor(int id, const QHash<int, int> &parentOf)
{
    int current = parentOf.value(id);
    for (qsizetype step = 0; current != 0 && step <= parentOf.size(); ++step) {
        if (current == id)
            return true;
        current = parentOf.value(current);
    }
    return false;
}
