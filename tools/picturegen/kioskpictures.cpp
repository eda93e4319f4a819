#include "picturespec.h"

QList<PictureSpec> kioskPictures()
{
    return {};
}
