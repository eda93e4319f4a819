#pragma once

#include <QPixmap>
#include <QWidget>

class QLineEdit;
class Timagebutton;

namespace kiosk {

// A borderless full-screen kiosk screen laid out for 1024 × 768, painted with
// its background picture.
class KioskScreen : public QWidget
{
    Q_OBJECT

public:
    explicit KioskScreen(const QString &background, QWidget *parent = nullptr);

    // Full screen and in front of the other screens.
    void showOnTop();

signals:
    // A text box was tapped, or the "软键盘" button: the keyboard is wanted.
    void keyboardRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Tapping the box asks for the keyboard and selects its text.
    void watchTextBox(QLineEdit *box);
    // A picture button of this screen, its picture taken from the picture
    // folder; `name` is its caption and the name a screen reader reads.
    Timagebutton *pictureButton(const char *picture, const QRect &geometry, const QString &name);
    // Large type for touch use.
    static QFont screenFont(int pixelSize, bool bold = false);

private:
    QPixmap m_background;
};

} // namespace kiosk
