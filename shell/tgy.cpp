#include "shell/tgy.h"

#include "shell/picturepanel.h"

#include <QVBoxLayout>

Tgy::Tgy(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Tgy"));
    setWindowTitle(QStringLiteral("关于我们"));
    setFixedSize(499, 331);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PicturePanel(pictureName(), QColor(0xf4, 0xf6, 0xfa), this));
}

QString Tgy::pictureName()
{
    return QStringLiteral("shell/gy.jpg");
}

void Tgy::mouseReleaseEvent(QMouseEvent *)
{
    accept();
}
