#pragma once

#include <QIcon>

// The large icons of the shelf list, drawn here rather than loaded: a rack
// of three boards, stocked with boxes when the shelf is in use.
class ShelfIcon
{
public:
    static QIcon forState(bool inUse);

private:
    static QPixmap draw(bool inUse, int size);
};
