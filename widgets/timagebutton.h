#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// The picture button of both programs: a picture that carries its own
// caption, shifted two pixels up and left while the pointer is over it.
// It never takes the focus, so tapping it leaves the focus in the text box
// the user is typing into. Screen readers and test robots see a button
// named by its accessible name (the caption) that can be pressed.
class Timagebutton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString about READ about WRITE setAbout)
    Q_PROPERTY(bool autosize READ autosize WRITE setAutosize)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(bool proportional READ proportional WRITE setProportional)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)

public:
    static constexpr int HoverShift = 2;

    explicit Timagebutton(QWidget *parent = nullptr);

    // Where a w × h picture is drawn inside a W × H control.
    static QRect destinationRect(QSize picture, QSize client, bool stretch, bool proportional, bool center,
                                 bool hovered);

    QString about() const { return m_about; }
    void setAbout(const QString &about) { m_about = about; }
    bool autosize() const { return m_autosize; }
    void setAutosize(bool on);
    bool center() const { return m_center; }
    void setCenter(bool on);
    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // Loads a picture file; a missing file leaves the button empty but working.
    bool loadPicture(const QString &file);
    bool proportional() const { return m_proportional; }
    void setProportional(bool on);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    bool isHovered() const { return m_hovered; }
    QRect pictureRect() const;

    QSize sizeHint() const override;

public slots:
    // As a tap: onclick().
    void click();

signals:
    void onclick();
    void onactivechange(Timagebutton *sender);
    void onmousemove(Qt::KeyboardModifiers modifiers, const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    QString m_about;
    QPixmap m_picture;
    bool m_autosize = false;
    bool m_center = false;
    bool m_proportional = false;
    bool m_stretch = false;
    bool m_hovered = false;
    bool m_pressed = false;
};
