/*
 * A fixed-size dialog that adds a user or changes one. prepareAdd or prepareChange must run before
 * exec, because m_userId, which they set, decides the mode and what checkInput demands. An event
 * filter moves Enter from box to box. okClick validates the boxes, refuses a code that another
 * user holds, and writes through UserAdminStore. Only after a successful write does it store the
 * result for savedUser and accept.
 */
#include "admin/tuseradd.h"

#include "admin/useradminstore.h"
#include "data/databaseerror.h"
#include "data/passwordhasher.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("提示");
// Applied as setMaxLength to the code and name boxes.
constexpr int CodeAndNameLength = 20;

QLineEdit *passwordBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // Shown as "*", whatever the style's own mask character is.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return box;
}

} // namespace

// A title bar with only a close button, and a hint asking for a fixed size.
Tuseradd::Tuseradd(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("Tuseradd"));
    setWindowTitle(QStringLiteral("用户"));

    codeEdit = new QLineEdit(this);
    codeEdit->setObjectName(QStringLiteral("codeEdit"));
    codeEdit->setMaxLength(CodeAndNameLength);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setMaxLength(CodeAndNameLength);
    passwordEdit = passwordBox(this, QStringLiteral("passwordEdit"));
    repeatEdit = passwordBox(this, QStringLiteral("repeatEdit"));

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("代号："), codeEdit);
    form->addRow(QStringLiteral("姓名："), nameEdit);
    form->addRow(QStringLiteral("密码："), passwordEdit);
    form->addRow(QStringLiteral("再输入一次："), repeatEdit);

    okButton = new QPushButton(QStringLiteral("确定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addSpacing(10);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(320);

    // Enter moves from box to box; the boxes take the key themselves so that
    // it never presses a button on the way.
    for (QLineEdit *box : {codeEdit, nameEdit, passwordEdit, repeatEdit})
        box->installEventFilter(this);

    connect(okButton, &QPushButton::clicked, this, &Tuseradd::okClick);
    connect(cancelButton, &QPushButton::clicked, this, &Tuseradd::reject);
}

// Also clears the placeholder a previous prepareChange left in the reused dialog.
void Tuseradd::prepareAdd()
{
    m_userId = 0;
    setWindowTitle(QStringLiteral("添加用户"));
    for (QLineEdit *box : {codeEdit, nameEdit, passwordEdit, repeatEdit})
        box->clear();
    passwordEdit->setPlaceholderText(QString());
    codeEdit->setFocus();
}

void Tuseradd::prepareChange(const UserRecord &user)
{
    m_userId = user.id;
    setWindowTitle(QStringLiteral("修改用户"));
    codeEdit->setText(user.code);
    nameEdit->setText(user.name);
    passwordEdit->clear();
    repeatEdit->clear();
    passwordEdit->setPlaceholderText(QStringLiteral("不修改密码请留空"));
    codeEdit->setFocus();
}

bool Tuseradd::eventFilter(QObject *watched, QEvent *event)
{
    // Both the main Return key and the keypad Enter are taken. Returning true consumes the key,
    // and every other event goes on to QDialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            focusAfter(box);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// After the last box, the focus moves to okButton.
void Tuseradd::focusAfter(QLineEdit *box)
{
    const QList<QLineEdit *> order{codeEdit, nameEdit, passwordEdit, repeatEdit};
    const qsizetype at = order.indexOf(box);
    if (at + 1 < order.size())
        focusBox(order[at + 1]);
    else
        okButton->setFocus();
}

void Tuseradd::focusBox(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

QString Tuseradd::checkInput()
{
    if (PasswordHasher::trimmed(codeEdit->text()).isEmpty()) {
        focusBox(codeEdit);
        return QStringLiteral("代码不能为空！");
    }
    if (PasswordHasher::trimmed(nameEdit->text()).isEmpty()) {
        focusBox(nameEdit);
        return QStringLiteral("姓名不能为空！");
    }
    // Only when changing, with both password boxes empty, is the stored password kept and the
    // password check skipped. A password of only spaces is always refused when one is given.
    const bool keepsPassword = !isAdding() && passwordEdit->text().isEmpty() && repeatEdit->text().isEmpty();
    if (!keepsPassword && PasswordHasher::trimmed(passwordEdit->text()).isEmpty()) {
        focusBox(passwordEdit);
        return QStringLiteral("密码不能为空！");
    }
    // Compares the raw texts, so "ab" and "ab " do not match.
    if (passwordEdit->text() != repeatEdit->text()) {
        focusBox(repeatEdit);
        return QStringLiteral("两次输入密码不一致！");
    }
    return QString();
}

void Tuseradd::okClick()
{
    const QString problem = checkInput();
    if (!problem.isEmpty()) {
        MessageService::information(this, problem, Caption);
        return;
    }
    // The password comes from repeatEdit, which checkInput made equal to passwordEdit. When it is
    // empty, which happens only when changing, it stays nullopt and the store keeps the stored
    // password.
    UserDraft draft{PasswordHasher::trimmed(codeEdit->text()), PasswordHasher::trimmed(nameEdit->text()), std::nullopt};
    if (!repeatEdit->text().isEmpty())
        draft.password = repeatEdit->text();
    try {
        const UserAdminStore store(m_context.data().businessDatabase());
        // m_userId is excluded, so a changed user may keep its own code.
        if (store.isCodeTaken(draft.code, m_userId)) {
            MessageService::information(this, UserAdminStore::duplicateCodeMessage(), Caption);
            focusBox(codeEdit);
            return;
        }
        if (isAdding())
            m_saved = UserRecord{store.addUser(draft), draft.code, draft.name};
        else {
            store.updateUser(m_userId, draft);
            m_saved = UserRecord{m_userId, draft.code, draft.name};
        }
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    // A refused or failed write returns above and leaves the dialog open with what was typed.
    accept();
}
