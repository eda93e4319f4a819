#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// A report link of the navigation board: a small picture and a text that
// reads black, or blue and underlined while its tag is lit. Pointing at it
// asks the board to light its tag; a click, Enter or Space runs it. Screen
// readers see a link with a press action.
class BoardLink : public QWidget
{
    Q_OBJECT

public:
    BoardLink(const QString &text, int tag, const QPixmap &icon, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    int tag() const { return m_tag; }
    bool isLit() const { return m_lit; }
    void setLit(bool lit);

    QSize sizeHint() const override;

public slots:
    void click();

signals:
    void clicked();
    void pointedAt(int tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QFont textFont() const;

    QString m_text;
    int m_tag;
    QPixmap m_icon;
    bool m_lit = false;
    bool m_pressed = false;
};
