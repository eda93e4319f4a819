#include "tmidbase.h"

TMIDbase::TMIDbase(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

TMIDbase::~TMIDbase()
{
    emit destroying(windowTitle());
}
