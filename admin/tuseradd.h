#pragma once

#include "data/userstore.h"

#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;

// The user dialog of the administration window: adds a user or changes the
// chosen one. Passwords are never shown; when changing, two empty password
// boxes keep the stored password.
class Tuseradd : public QDialog
{
    Q_OBJECT

public:
    explicit Tuseradd(AppContext &context, QWidget *parent = nullptr);

    // "add": captioned 添加用户, every box empty.
    void prepareAdd();
    // "xg": captioned 修改用户, code and name of `user`, password boxes empty.
    void prepareChange(const UserRecord &user);

    bool isAdding() const { return m_userId == 0; }
    // The user as written by the last accepted 确定.
    const UserRecord &savedUser() const { return m_saved; }

    QLineEdit *codeEdit = nullptr;     // 代号：
    QLineEdit *nameEdit = nullptr;     // 姓名：
    QLineEdit *passwordEdit = nullptr; // 密码：
    QLineEdit *repeatEdit = nullptr;   // 再输入一次：
    QPushButton *okButton = nullptr;   // 确定
    QPushButton *cancelButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void okClick();

private:
    // Empty when every box holds what a user needs; otherwise the message,
    // with the focus put on the box concerned.
    QString checkInput();
    void focusBox(QLineEdit *box);
    void focusAfter(QLineEdit *box);

    AppContext &m_context;
    int m_userId = 0; // the user being changed; 0 when adding
    UserRecord m_saved;
};
