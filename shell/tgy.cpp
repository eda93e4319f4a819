/*
 * Builds the fixed-size about dialog: one picture panel filling it, with the texts drawn in the
 * picture supplied from AboutContent as its accessible name and description.
 */
#include "shell/tgy.h"

#include "shell/aboutcontent.h"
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
    // The light fallback colour is painted when the picture cannot be read.
    auto *picture = new PicturePanel(pictureName(), QColor(0xf4, 0xf6, 0xfa), this);
    picture->setObjectName(QStringLiteral("picture"));
    // The texts of the picture, for screen readers.
    QStringList lines{QString::fromUtf8(AboutContent::Subtitle)};
    for (const char *feature : AboutContent::Features)
        lines << QString::fromUtf8(feature);
    lines << QString::fromUtf8(AboutContent::Copyright) << QString::fromUtf8(AboutContent::CloseHint);
    picture->setAccessibleName(QString::fromUtf8(AboutContent::Title));
    picture->setAccessibleDescription(lines.join(QLatin1Char('\n')));
    layout->addWidget(picture);
}

QString Tgy::pictureName()
{
    return QStringLiteral("shell/gy.jpg");
}

// A mouse release anywhere on the dialog accepts it; Esc goes through QDialog's own reject.
void Tgy::mouseReleaseEvent(QMouseEvent *)
{
    accept();
}
