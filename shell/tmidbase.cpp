#include "shell/tmidbase.h"

TMIDbase::TMIDbase(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

TMIDbase::~TMIDbase()
{
    emit destroying(windowTitle());
}

QString TMIDbase::windowClass() const
{
    return m_windowClass.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_windowClass;
}
