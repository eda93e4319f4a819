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
    // The user came back to the window: the work area made it the active
    // child after another child had been. A window outside a work area (a
    // tool, a test) raises it whenever it is activated.
    void cameBack();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void watchActivation();

    QString m_windowClass;
    bool m_activationWatched = false;
};
