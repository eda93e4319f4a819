#include "picturespec.h"

QList<PictureSpec> shellPictures()
{
    return {};
}
