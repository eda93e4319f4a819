/*
 * Builds the main window: a strip holding a close button and one tab per open child above an MDI
 * work area, a menu bar generated from the menu command table, and a five-panel status bar. Menu
 * actions go through runcommand to the CommandDispatcher, which calls back into haspermission and
 * openchild. openchild reuses an open child of the same class, or creates one from WindowRegistry
 * and adopts it into a frame with a tab of its caption. Tabs and sub-window activation follow each
 * other by caption, and m_syncingTabs keeps each side from reacting to a change the other side
 * made. The navigation board opens only through the queued call in runlogin.
 */
#include "shell/tmain.h"

#include "shell/appcontext.h"
#include "shell/childframe.h"
#include "shell/commanddispatcher.h"
#include "data/databaseerror.h"
#include "shell/menucommandtable.h"
#include "widgets/messageservice.h"
#include "shell/permissionstore.h"
#include "shell/session.h"
#include "data/tdata.h"
#include "shell/tgy.h"
#include "shell/tlogin.h"
#include "shell/windowregistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Set by each constructor; the destructor clears it only while it still points at that window, so
// destroying an older Tmain does not clear a newer one.
Tmain *mainWindow = nullptr;
// Class name of the navigation board opened after a successful login; nothing opens when no child
// is registered under it.
const QString BoardClass = QStringLiteral("Tboot");

// A plain cross that reads at any size, unlike the styles' title-bar glyphs.
QIcon closeIcon()
{
    // The pixmap is 28x28 but shown at 14x14, so the strokes from 6 to 22 are drawn at half size.
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x44, 0x4c, 0x58), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, 6), QPointF(22, 22));
    painter.drawLine(QPointF(22, 6), QPointF(6, 22));
    return QIcon(pixmap);
}
} // namespace

Tmain::Tmain(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    mainWindow = this;
    setObjectName(QStringLiteral("Tmain"));
    setWindowTitle(QStringLiteral("启衡仓库管理系统"));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    // Zero margins and spacing put the tab strip directly on top of the work area.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(28);
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(2);
    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFixedSize(32, 28);
    SpeedButton1->setIcon(closeIcon());
    SpeedButton1->setIconSize(QSize(14, 14));
    SpeedButton1->setToolTip(QStringLiteral("关闭当前窗口"));
    SpeedButton1->setAccessibleName(QStringLiteral("关闭当前窗口"));
    PageC = new QTabBar(Panel1);
    PageC->setObjectName(QStringLiteral("PageC"));
    PageC->setDocumentMode(true);
    PageC->setExpanding(false);
    PageC->setDrawBase(false);
    PageC->setAccessibleName(QStringLiteral("已打开的窗口"));
    top->addWidget(SpeedButton1);
    // Stretch 1 gives the tab strip all the width the close button leaves.
    top->addWidget(PageC, 1);

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("workArea"));
    m_mdi->setBackground(QColor(0xd6, 0xdf, 0xea));
    m_mdi->setAccessibleName(QStringLiteral("工作区"));
    layout->addWidget(Panel1);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    // Five sunken panels of fixed width; runlogin clears panel 0 and writes the user into panel 1,
    // and statusText reads them by index.
    for (const int width : {150, 200, 200, 200, 100}) {
        auto *panel = new QLabel(statusBar());
        panel->setFixedWidth(width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(panel);
        m_panels << panel;
    }

    WindowRegistry &registry = WindowRegistry::instance();
    // Registered here only when no other code registered Tgy first, so an earlier registration is
    // kept.
    if (!registry.hasDialog(QStringLiteral("Tgy")))
        registry.registerDialog(QStringLiteral("Tgy"), [](AppContext &, QWidget *parent) { return new Tgy(parent); });
    // Created before buildmenu, because updatecommands asks the dispatcher whether each command is
    // available.
    m_dispatcher = std::make_unique<CommandDispatcher>(
        m_context, registry, [this](const QString &id) { return haspermission(id); },
        [this](const QString &className) { return openchild(className); }, this);
    buildmenu();

    connect(SpeedButton1, &QToolButton::clicked, this, &Tmain::SpeedButton1Click);
    connect(PageC, &QTabBar::currentChanged, this, &Tmain::PageCChange);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, &Tmain::childActivated);
}

Tmain::~Tmain()
{
    // Children go while the tab strip still exists: their tabs follow them.
    delete m_mdi;
    m_mdi = nullptr;
    // Clears the shared pointer only when it refers to this window.
    if (mainWindow == this)
        mainWindow = nullptr;
}

Tmain *Tmain::instance()
{
    return mainWindow;
}

QString Tmain::quitQuestion()
{
    return QStringLiteral("请确认要退出该系统 ? ");
}

QString Tmain::quitCaption()
{
    return QStringLiteral("启衡仓库");
}

void Tmain::buildmenu()
{
    QHash<QString, QMenu *> menus;
    // Walks the path one level at a time, keyed by the joined prefix: for {"A","B"} it looks up
    // "A", then "A/B", creating each missing menu under its parent or the menu bar. Only a
    // top-level menu named in hiddenMenus gets an invisible action.
    const auto menuFor = [&](const QStringList &path) {
        QMenu *menu = nullptr;
        for (int depth = 1; depth <= path.size(); ++depth) {
            const QString key = path.mid(0, depth).join(QLatin1Char('/'));
            QMenu *&found = menus[key];
            if (!found) {
                const QString &title = path[depth - 1];
                found = menu ? menu->addMenu(title) : menuBar()->addMenu(title);
                found->menuAction()->setVisible(!(depth == 1 && MenuCommandTable::hiddenMenus().contains(title)));
            }
            menu = found;
        }
        return menu;
    };

    // Commands are processed in table order, so menus and items appear in that order.
    for (const MenuCommand &command : MenuCommandTable::commands()) {
        QMenu *menu = menuFor(command.menus);
        if (command.isSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(command.caption);
        action->setObjectName(command.objectName);
        action->setVisible(!command.hidden);
        const QString name = command.objectName;
        // The name is captured by value, so each action looks its command up again when triggered.
        connect(action, &QAction::triggered, this, [this, name] { runcommand(name); });
        m_actions.insert(name, action);
    }
    // Enabled states are computed now and recomputed whenever a class is registered or
    // unregistered.
    updatecommands();
    connect(&WindowRegistry::instance(), &WindowRegistry::changed, this, &Tmain::updatecommands);
}

void Tmain::updatecommands()
{
    for (const MenuCommand &command : MenuCommandTable::commands()) {
        // A name with no stored action gives null and is skipped.
        if (QAction *action = m_actions.value(command.objectName))
            action->setEnabled(m_dispatcher->isAvailable(command));
    }
}

bool Tmain::runlogin()
{
    // Created once and reused for every later login; the QPointer goes null if the dialog is
    // deleted elsewhere.
    if (!m_login)
        m_login = new Tlogin(m_context, this);
    // Before the main window is visible, the dialog is centred on the primary screen's available
    // area.
    if (!isVisible()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            m_login->move(screen->availableGeometry().center() - m_login->rect().center());
    }
    const bool accepted = m_login->exec() == QDialog::Accepted;
    // Cleared after every login, so a close arriving before the next show skips the quit question
    // and does not quit the application; showEvent sets it again.
    m_shown = false;
    if (!accepted)
        return false;
    const UserRecord &user = m_context.session().currentUser();
    // Panel 0 is emptied and panel 1 shows the user's code and name.
    m_panels[0]->clear();
    m_panels[1]->setText(QStringLiteral("当前用户 : ") + user.code + QStringLiteral("   ") + user.name);
    // The board opens once the main window is on the screen.
    QMetaObject::invokeMethod(this, &Tmain::openboard, Qt::QueuedConnection);
    return true;
}

bool Tmain::haspermission(const QString &id) const
{
    // Looks up the session user's id against the permission id in a store built on the business
    // database for this call.
    return PermissionStore(m_context.data().businessDatabase()).has(m_context.session().currentUser().id, id);
}

void Tmain::runcommand(const QString &objectName)
{
    // An unknown object name does nothing.
    if (const MenuCommand *command = MenuCommandTable::find(objectName))
        m_dispatcher->run(*command);
}

QList<TMIDbase *> Tmain::children() const
{
    QList<TMIDbase *> open;
    // The work area is null once the destructor has deleted it; the list is then empty.
    if (!m_mdi)
        return open;
    // Only sub-windows whose widget is a TMIDbase count.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (auto *child = qobject_cast<TMIDbase *>(sub->widget()))
            open << child;
    }
    return open;
}

TMIDbase *Tmain::findchild(const QString &className) const
{
    // The first child in sub-window order whose class name matches wins.
    for (TMIDbase *child : children()) {
        if (child->windowClass() == className)
            return child;
    }
    return nullptr;
}

TMIDbase *Tmain::openchild(const QString &className)
{
    if (TMIDbase *open = findchild(className)) {
        front(open);
        return open;
    }
    TMIDbase *child = WindowRegistry::instance().createChild(className, m_context);
    if (!child)
        return nullptr;
    // Stores the registered name so a later findchild matches it even when the C++ class name
    // differs.
    child->setWindowClass(className);
    return adopt(child);
}

TMIDbase *Tmain::adopt(TMIDbase *child)
{
    auto *frame = new ChildFrame(child);
    m_mdi->addSubWindow(frame);
    // The tab is removed by the caption the child carries when it is destroyed.
    connect(child, &TMIDbase::destroying, this, &Tmain::removetab);
    // The tab exists before the frame is activated, so childActivated finds it when activation
    // selects it.
    addtab(child->windowTitle());
    frame->show();
    m_mdi->setActiveSubWindow(frame);
    return child;
}

void Tmain::front(TMIDbase *child)
{
    // The child's parent is its sub-window frame; a child that has none is left alone.
    auto *sub = qobject_cast<QMdiSubWindow *>(child->parentWidget());
    if (!sub)
        return;
    // A minimized frame that is still visible is not shown again, only activated and raised.
    if (!sub->isMinimized() || sub->isHidden())
        sub->show();
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
    child->setFocus();
}

void Tmain::addtab(const QString &caption)
{
    // std::exchange keeps the previous flag, so a nested sync restores it rather than clearing it;
    // while the flag is set, PageCChange ignores the index change this causes.
    const bool syncing = std::exchange(m_syncingTabs, true);
    PageC->setCurrentIndex(PageC->addTab(caption));
    m_syncingTabs = syncing;
}

void Tmain::removetab(const QString &caption)
{
    // Matches the trimmed caption and removes only the first matching tab, so of two windows with
    // equal captions one tab stays.
    const QString wanted = caption.trimmed();
    for (int i = 0; i < PageC->count(); ++i) {
        if (PageC->tabText(i) == wanted) {
            const bool syncing = std::exchange(m_syncingTabs, true);
            PageC->removeTab(i);
            m_syncingTabs = syncing;
            return;
        }
    }
}

void Tmain::selecttab(const QString &caption)
{
    // Searches from the last tab, so of equal captions the newest tab is selected.
    for (int i = PageC->count() - 1; i >= 0; --i) {
        if (PageC->tabText(i) == caption) {
            const bool syncing = std::exchange(m_syncingTabs, true);
            PageC->setCurrentIndex(i);
            m_syncingTabs = syncing;
            return;
        }
    }
}

void Tmain::childActivated(QMdiSubWindow *window)
{
    // Skipped while a tab change is bringing children forward, so the clicked tab is not
    // overwritten; a null window means none is active.
    if (window && window->widget() && !m_syncingTabs)
        selecttab(window->widget()->windowTitle());
}

void Tmain::PageCChange(int index)
{
    // Index -1 means the strip has become empty.
    if (m_syncingTabs || index < 0)
        return;
    const QString caption = PageC->tabText(index);
    const bool syncing = std::exchange(m_syncingTabs, true);
    // Every child with that caption is brought forward, so with duplicates the last one ends up
    // active.
    for (TMIDbase *child : children()) {
        if (child->windowTitle() == caption)
            front(child);
    }
    m_syncingTabs = syncing;
}

QString Tmain::statusText(int panel) const
{
    // An out-of-range index gives an empty string; with five panels, statusText(5) is empty.
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

void Tmain::openboard()
{
    if (!WindowRegistry::instance().hasChild(BoardClass))
        return;
    if (TMIDbase *board = openchild(BoardClass))
        board->parentWidget()->showMaximized();
}

bool Tmain::confirmquit()
{
    return MessageService::question(this, quitQuestion(), quitCaption()) == MessageService::Answer::Yes;
}

void Tmain::SpeedButton1Click()
{
    // Closes the active child, or else the last one; only when no sub-window is left does it ask
    // to quit.
    QMdiSubWindow *active = m_mdi->currentSubWindow();
    if (!active && !m_mdi->subWindowList().isEmpty())
        active = m_mdi->subWindowList().constLast();
    if (active) {
        active->close();
        return;
    }
    if (confirmquit()) {
        // Set so closeEvent does not ask the question a second time.
        m_quitting = true;
        close();
    }
}

void Tmain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_shown = true;
}

void Tmain::closeEvent(QCloseEvent *event)
{
    // Asks only after the window has been shown, and only when no quit has been confirmed yet.
    if (m_shown && !m_quitting) {
        if (!confirmquit()) {
            event->ignore();
            return;
        }
        m_quitting = true;
    }
    // Children may still refuse (unsaved work); then the program stays.
    m_mdi->closeAllSubWindows();
    // A sub-window still visible after closeAllSubWindows refused to close; quitting is cancelled
    // and m_quitting reset, so the next attempt asks again.
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->isVisible()) {
            m_quitting = false;
            event->ignore();
            return;
        }
    }
    event->accept();
    // The event loop ends only for a window shown since the last login; before that, the close is
    // just accepted.
    if (m_shown)
        QCoreApplication::quit();
}
