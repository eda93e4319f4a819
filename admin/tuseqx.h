#pragma once

#include "shell/tmidbase.h"

#include <QHash>
#include <QString>

class AppContext;
class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tuseradd;
struct UserRecord;

// 用户及权限管理: the users on the left, the permission catalogue as a tree
// of check boxes on the right, showing and rewriting the grants of the
// chosen user.
class Tuseqx : public TMIDbase
{
    Q_OBJECT

public:
    explicit Tuseqx(AppContext &context, QWidget *parent = nullptr);

    // Shows the grants of the user: only granted entries without entries
    // under them are ticked; groups follow what is under them.
    void useqxshow(int userId);

    int currentUserId() const { return m_userId; }
    bool isChanged() const { return m_changed; }
    QTreeWidgetItem *userItem(int userId) const { return m_userItems.value(userId); }
    QTreeWidgetItem *permissionItem(int permissionId) const { return m_permissionItems.value(permissionId); }
    Tuseradd *userDialog();

    QToolButton *saveButton = nullptr;   // 保存
    QToolButton *addButton = nullptr;    // 新增
    QToolButton *changeButton = nullptr; // 修改
    QToolButton *deleteButton = nullptr; // 删除
    QToolButton *closeButton = nullptr;  // 关闭
    QTreeWidget *userTree = nullptr;
    QTreeWidget *permissionTree = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void saveClick();
    void addClick();
    void changeClick();
    void deleteClick();
    void userChosen(QTreeWidgetItem *current);
    void permissionChanged();

private:
    QToolButton *toolButton(const QString &caption, const QString &name, int standardIcon);
    void loadUsers();
    void loadCatalogue();
    QTreeWidgetItem *addUserItem(const UserRecord &user);
    static QString userCaption(const UserRecord &user);
    void chooseUser(int userId);
    void forgetUser();
    // Saves or discards the ticks made for the user shown so far; false
    // when they are kept and the user stays (the super administrator's).
    bool settleChanges();
    bool saveGrants();
    bool needsChosenUser();

    AppContext &m_context;
    Tuseradd *m_userDialog = nullptr;
    QTreeWidgetItem *m_usersRoot = nullptr;
    QHash<int, QTreeWidgetItem *> m_userItems;
    QHash<int, QTreeWidgetItem *> m_permissionItems;
    int m_userId = 0; // 0 until a user is chosen
    QString m_userCode;
    QString m_userName;
    bool m_changed = false;
    bool m_loading = false;
};
