#pragma once

#include "shell/tlogin.h"
#include "shell/tmidbase.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

class AppContext;
class CommandDispatcher;
class QAction;
class QLabel;
class QMdiSubWindow;
class QTabBar;
class QToolButton;
class WindowRegistry;
struct MenuCommand;

// The main window of stockdesk: the menu, the permission question every
// window asks, the child windows in the work area and their tab strip.
class Tmain : public QMainWindow
{
    Q_OBJECT

public:
    explicit Tmain(AppContext &context, QWidget *parent = nullptr);
    ~Tmain() override;

    // The one main window of the run, or null.
    static Tmain *instance();

    // Runs the login dialog modally. On success the status bar shows the
    // user and the navigation board opens as soon as the event loop runs.
    bool runlogin();
    Tlogin *login() const { return m_login; }

    // True when the current user holds the numbered permission; asks the
    // database every time. Throws DatabaseError.
    bool haspermission(const QString &id) const;

    // The window of that class: the open one brought to the front, or a new
    // one from the window registry (null when none is registered).
    TMIDbase *openchild(const QString &className);
    template <class T> T *openchild();

    void addtab(const QString &caption);
    void removetab(const QString &caption);

    // Runs a command of the menu table by its object name, as the menu does.
    void runcommand(const QString &objectName);
    CommandDispatcher &dispatcher() { return *m_dispatcher; }
    AppContext &context() { return m_context; }
    QAction *commandAction(const QString &objectName) const { return m_actions.value(objectName); }

    QMdiArea *workArea() const { return m_mdi; }
    QList<TMIDbase *> children() const;
    QString statusText(int panel) const;

    QWidget *Panel1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QTabBar *PageC = nullptr;

    static QString quitQuestion();
    static QString quitCaption();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void SpeedButton1Click();
    void PageCChange(int index);
    void childActivated(QMdiSubWindow *window);
    void openboard();

private:
    void buildmenu();
    // Each command is enabled while the window it opens is registered.
    void updatecommands();
    void selecttab(const QString &caption);
    bool confirmquit();
    TMIDbase *findchild(const QString &className) const;
    TMIDbase *adopt(TMIDbase *child);
    void front(TMIDbase *child);

    AppContext &m_context;
    QPointer<Tlogin> m_login;
    QMdiArea *m_mdi = nullptr;
    QList<QLabel *> m_panels;
    QHash<QString, QAction *> m_actions;
    std::unique_ptr<CommandDispatcher> m_dispatcher;
    bool m_shown = false;   // off until the window appears, and again whenever the login closes
    bool m_quitting = false;
    bool m_syncingTabs = false;
};

template <class T> T *Tmain::openchild()
{
    for (TMIDbase *open : children()) {
        if (open->metaObject() == &T::staticMetaObject) {
            front(open);
            return static_cast<T *>(open);
        }
    }
    return static_cast<T *>(adopt(new T));
}
