/*
 * A user-and-permission window: the left tree lists users under one root item, and the right tree
 * shows the permission catalogue as tristate check boxes for the chosen user. Choosing a user
 * rereads its record and grants. Ticks the clerk makes set m_changed, while m_loading hides the
 * code's own ticking. Leaving that user, or closing, goes through settleChanges, which may save.
 * Saving collects every item that is not unchecked and replaces the user's grants in one call.
 * Adding and changing reuse one Tuseradd dialog, and deleting is refused while documents name the
 * user.
 */
#include "admin/tuseqx.h"

#include "admin/grantstore.h"
#include "admin/tuseradd.h"
#include "admin/useradminstore.h"
#include "data/databaseerror.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("提示");
constexpr int IdRole = Qt::UserRole;

// Gives 0 for a null item and for an item without IdRole data. The users root and the missing
// parent of a top-level permission both come out as 0.
int idOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, IdRole).toInt() : 0;
}

} // namespace

Tuseqx::Tuseqx(AppContext &context, QWidget *parent)
    : TMIDbase(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tuseqx"));
    setWindowTitle(QStringLiteral("用户及权限管理"));
    resize(760, 560);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setIconSize(QSize(24, 24));
    saveButton = toolButton(QStringLiteral("保存"), QStringLiteral("saveButton"), QStyle::SP_DialogSaveButton);
    addButton = toolButton(QStringLiteral("新增"), QStringLiteral("addButton"), QStyle::SP_FileDialogNewFolder);
    changeButton = toolButton(QStringLiteral("修改"), QStringLiteral("changeButton"), QStyle::SP_FileDialogDetailedView);
    deleteButton = toolButton(QStringLiteral("删除"), QStringLiteral("deleteButton"), QStyle::SP_TrashIcon);
    closeButton = toolButton(QStringLiteral("关闭"), QStringLiteral("closeButton"), QStyle::SP_DialogCloseButton);
    for (QToolButton *button : {saveButton, addButton, changeButton, deleteButton})
        toolBar->addWidget(button);
    toolBar->addSeparator();
    toolBar->addWidget(closeButton);

    userTree = new QTreeWidget(this);
    userTree->setObjectName(QStringLiteral("userTree"));
    userTree->setHeaderLabel(QStringLiteral("用户管理"));
    userTree->setAccessibleName(QStringLiteral("用户管理"));
    userTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    userTree->setItemsExpandable(false);
    userTree->setRootIsDecorated(false);

    auto *hint = new QLabel(QStringLiteral("  注意：点击左边用户进行权限配置"), this);
    hint->setObjectName(QStringLiteral("hintLabel"));
    hint->setStyleSheet(QStringLiteral("color: #b00000;"));
    permissionTree = new QTreeWidget(this);
    permissionTree->setObjectName(QStringLiteral("permissionTree"));
    permissionTree->setHeaderLabel(QStringLiteral("权限"));
    permissionTree->setAccessibleName(QStringLiteral("权限"));
    // Stays disabled while no user is shown; useqxshow enables it and forgetUser disables it
    // again.
    permissionTree->setEnabled(false);
    hint->setBuddy(permissionTree);

    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(4);
    rightLayout->addWidget(hint);
    rightLayout->addWidget(permissionTree, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(userTree);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({250, 500});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    connect(saveButton, &QToolButton::clicked, this, &Tuseqx::saveClick);
    connect(addButton, &QToolButton::clicked, this, &Tuseqx::addClick);
    connect(changeButton, &QToolButton::clicked, this, &Tuseqx::changeClick);
    connect(deleteButton, &QToolButton::clicked, this, &Tuseqx::deleteClick);
    connect(closeButton, &QToolButton::clicked, this, &Tuseqx::close);
    connect(userTree, &QTreeWidget::currentItemChanged, this, &Tuseqx::userChosen);
    // itemChanged also fires for check states set by code, and for groups that auto-tristate
    // updates, so permissionChanged relies on m_loading to tell these from the clerk's clicks.
    connect(permissionTree, &QTreeWidget::itemChanged, this, &Tuseqx::permissionChanged);

    // The catalogue is built before the users, so m_permissionItems is filled before any user's
    // grants can be shown; loadUsers blocks signals, so no user is chosen while it builds.
    loadCatalogue();
    loadUsers();
}

// standardIcon is cast to QStyle::StandardPixmap, so callers pass QStyle::SP_* values.
QToolButton *Tuseqx::toolButton(const QString &caption, const QString &name, int standardIcon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(standardIcon)));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(52);
    return button;
}

// Created on first use and then kept as a child of this window. prepareAdd or prepareChange resets
// its boxes before each use.
Tuseradd *Tuseqx::userDialog()
{
    if (!m_userDialog)
        m_userDialog = new Tuseradd(m_context, this);
    return m_userDialog;
}

// For example, code "01" and name "sales" give "01 ( sales )".
QString Tuseqx::userCaption(const UserRecord &user)
{
    return user.code + QStringLiteral(" ( ") + user.name + QStringLiteral(" )");
}

// Signals are blocked, so clearing the tree and making the root current never reaches userChosen.
// On a database error, the root is left without children.
void Tuseqx::loadUsers()
{
    const QSignalBlocker quiet(userTree);
    userTree->clear();
    m_userItems.clear();
    m_usersRoot = new QTreeWidgetItem(userTree, {QStringLiteral("用户")});
    try {
        for (const UserRecord &user : UserAdminStore(m_context.data().businessDatabase()).users())
            addUserItem(user);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    userTree->expandAll();
    userTree->setCurrentItem(m_usersRoot);
}

QTreeWidgetItem *Tuseqx::addUserItem(const UserRecord &user)
{
    auto *item = new QTreeWidgetItem(m_usersRoot, {userCaption(user)});
    item->setData(0, IdRole, user.id);
    m_userItems.insert(user.id, item);
    return item;
}

void Tuseqx::loadCatalogue()
{
    const QSignalBlocker quiet(permissionTree);
    permissionTree->clear();
    m_permissionItems.clear();
    QList<PermissionEntry> entries;
    try {
        entries = GrantStore(m_context.data().businessDatabase()).catalogue();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
    // Groups come first (ordered by parent number); an entry whose group is
    // not in the catalogue has no place in the tree.
    for (const PermissionEntry &entry : std::as_const(entries)) {
        QTreeWidgetItem *parent = entry.parentId == 0 ? nullptr : m_permissionItems.value(entry.parentId);
        if (entry.parentId != 0 && !parent)
            continue;
        auto *item = parent ? new QTreeWidgetItem(parent, {entry.caption})
                            : new QTreeWidgetItem(permissionTree, {entry.caption});
        item->setData(0, IdRole, entry.id);
        // ItemIsAutoTristate derives a group's state from its children (checked, partial or
        // unchecked), and setting a group's state passes it down to them.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Unchecked);
        m_permissionItems.insert(entry.id, item);
    }
    // Only the top level is expanded; deeper groups start collapsed.
    for (int i = 0; i < permissionTree->topLevelItemCount(); ++i)
        permissionTree->topLevelItem(i)->setExpanded(true);
}

void Tuseqx::userChosen(QTreeWidgetItem *current)
{
    // Picking the root keeps the shown user and its unsaved ticks. Picking another user settles
    // them first, whatever settleChanges returns; when it refuses, it has already redrawn the old
    // grants, and the new user is still chosen.
    if (current != m_usersRoot)
        settleChanges();
    if (!current || current == m_usersRoot)
        return;
    chooseUser(idOf(current));
}

// The record is read again, so a user deleted at another station is reported and the right side is
// cleared.
void Tuseqx::chooseUser(int userId)
{
    try {
        const std::optional<UserRecord> user = UserAdminStore(m_context.data().businessDatabase()).user(userId);
        if (!user) {
            MessageService::information(this, QStringLiteral("该用户已被删除。"), Caption);
            forgetUser();
            return;
        }
        m_userId = user->id;
        m_userCode = user->code;
        m_userName = user->name;
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        forgetUser();
        return;
    }
    useqxshow(m_userId);
}

void Tuseqx::useqxshow(int userId)
{
    QSet<int> granted;
    try {
        granted = GrantStore(m_context.data().businessDatabase()).grantedIds(userId);
    } catch (const DatabaseError &error) {
        // On error, granted stays empty and every box is shown unticked.
        MessageService::error(this, error.message());
    }
    m_loading = true;
    // Unchecking the top level is enough, because auto-tristate carries the state down to every
    // child.
    for (int i = 0; i < permissionTree->topLevelItemCount(); ++i)
        permissionTree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    for (const int id : std::as_const(granted)) {
        QTreeWidgetItem *item = m_permissionItems.value(id);
        // Groups are not ticked directly. For example, group 10 with children 11 and 12, and
        // grants {10, 11}, shows 11 ticked, 12 unticked and 10 partially checked.
        if (item && item->childCount() == 0)
            item->setCheckState(0, Qt::Checked);
    }
    m_loading = false;
    m_changed = false;
    permissionTree->setEnabled(true);
}

void Tuseqx::forgetUser()
{
    m_userId = 0;
    m_userCode.clear();
    m_userName.clear();
    m_changed = false;
    m_loading = true;
    for (int i = 0; i < permissionTree->topLevelItemCount(); ++i)
        permissionTree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    m_loading = false;
    permissionTree->setEnabled(false);
}

// Counts only clicks made while a user is shown, not check states set by useqxshow or forgetUser.
void Tuseqx::permissionChanged()
{
    if (!m_loading && m_userId != 0)
        m_changed = true;
}

bool Tuseqx::settleChanges()
{
    if (!m_changed)
        return true;
    if (GrantStore::isProtected(m_userId)) {
        MessageService::information(this, QStringLiteral("admin权限不能修改"), Caption);
        useqxshow(m_userId);
        return false;
    }
    // Answering No leaves the ticks, and m_changed, as they are and returns true. The next
    // useqxshow draws the stored grants again.
    if (MessageService::question(this, QStringLiteral("权限已改变，是否保存修改？"), Caption)
        == MessageService::Answer::Yes)
        return saveGrants();
    return true;
}

bool Tuseqx::needsChosenUser()
{
    if (m_userId != 0)
        return true;
    MessageService::information(this, QStringLiteral("请先在左边选择用户"), Caption);
    return false;
}

void Tuseqx::saveClick()
{
    if (needsChosenUser())
        saveGrants();
}

bool Tuseqx::saveGrants()
{
    // Checked again here, because saveClick reaches saveGrants without settleChanges.
    if (GrantStore::isProtected(m_userId)) {
        MessageService::information(this, QStringLiteral("超级管理员用户权限不能修改"), Caption);
        m_changed = false;
        return false;
    }
    // Every entry not left unticked, groups with anything ticked under them included.
    QList<PermissionEntry> granted;
    // Walks every item depth-first. A partially checked group counts as granted, so ticking only
    // child 11 of group 10 writes entries 10 (parent 0) and 11 (parent 10).
    for (QTreeWidgetItemIterator it(permissionTree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        if (item->checkState(0) != Qt::Unchecked)
            granted << PermissionEntry{idOf(item), idOf(item->parent()), item->text(0)};
    }
    try {
        GrantStore(m_context.data().businessDatabase()).replaceGrants(m_userId, m_userCode, granted);
    } catch (const DatabaseError &error) {
        // m_changed stays true, so leaving the user asks again, and closing is refused.
        MessageService::error(this, error.message());
        return false;
    }
    MessageService::information(this, QStringLiteral("保存成功！"), Caption);
    m_changed = false;
    return true;
}

// Only adds the tree item for the new user; it does not choose the new user.
void Tuseqx::addClick()
{
    Tuseradd *dialog = userDialog();
    dialog->prepareAdd();
    if (dialog->exec() != QDialog::Accepted)
        return;
    addUserItem(dialog->savedUser());
    userTree->expandAll();
}

void Tuseqx::changeClick()
{
    if (!needsChosenUser())
        return;
    Tuseradd *dialog = userDialog();
    // Passes the cached code and name; the dialog never shows a password.
    dialog->prepareChange(UserRecord{m_userId, m_userCode, m_userName});
    if (dialog->exec() != QDialog::Accepted)
        return;
    const UserRecord &saved = dialog->savedUser();
    m_userCode = saved.code;
    m_userName = saved.name;
    if (QTreeWidgetItem *item = m_userItems.value(saved.id))
        item->setText(0, userCaption(saved));
}

void Tuseqx::deleteClick()
{
    if (!needsChosenUser())
        return;
    // Copied because forgetUser sets m_userId to 0 before the item is removed.
    const int userId = m_userId;
    try {
        const UserAdminStore store(m_context.data().businessDatabase());
        // Checked before asking; deleteUser checks again inside its transaction.
        if (store.isInUse(userId)) {
            MessageService::information(this, UserAdminStore::inUseMessage(), Caption);
            return;
        }
        if (MessageService::question(this, QStringLiteral("请确认用户? "), Caption) != MessageService::Answer::Yes)
            return;
        store.deleteUser(userId);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    forgetUser();
    {
        // The root is made current with signals blocked, so userChosen does not run for the item
        // about to be deleted.
        const QSignalBlocker quiet(userTree);
        userTree->setCurrentItem(m_usersRoot);
    }
    delete m_userItems.take(userId);
    userTree->expandAll();
}

void Tuseqx::closeEvent(QCloseEvent *event)
{
    // Refused ticks for the super administrator keep the window open once, showing its grants again.
    if (!settleChanges()) {
        event->ignore();
        return;
    }
    // Reached after changes were saved, declined or never made; a failed save also keeps the
    // window open.
    TMIDbase::closeEvent(event);
}
