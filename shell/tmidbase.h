#pragma once

#include <QWidget>

// The base of every child window of the main window. The main window puts
// it in its work area with a tab of the same caption; closing it destroys
// it, and its tab goes with it.
class TMIDbase : public QWidget
{
    Q_OBJECT

public:
    explicit TMIDbase(QWidget *parent = nullptr);
    ~TMIDbase() override;

    // The class name the main window keeps one window of: the name it was
    // registered under, or the C++ class name.
    QString windowClass() const;
    void setWindowClass(const QString &name) { m_windowClass = name; }

signals:
    // Raised while the window is being destroyed, with its caption then.
    void destroying(const QString &caption);

private:
    QString m_windowClass;
};
