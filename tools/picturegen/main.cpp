// Writes every JPEG the programs load into the folder given on the command
// line, so that no picture is kept in the repository as a binary.
#include "tools/picturegen/picturespec.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: picturegen OUTPUT_DIR" << Qt::endl;
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const PictureSpec &spec : shellPictures() + boardPictures() + kioskPictures()) {
        QImage image(spec.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            spec.draw(painter, spec.size);
        }
        const QString file = output.filePath(spec.path);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!image.save(file, "JPG", 92)) {
            QTextStream(stderr) << "cannot write " << file << Qt::endl;
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
