/*
 * Builds the login dialog and hands each submit to a LoginProcedure created on the first show. The
 * procedure's result decides everything here: which notices to show, whether the password is
 * cleared, and whether the dialog accepts with the user stored in the session, gives up, or stays
 * open. The user code in the box is written back to settings when the dialog finishes and again
 * when it is destroyed.
 */
#include "shell/tlogin.h"

#include "shell/loginprocedure.h"
#include "widgets/messageservice.h"
#include "shell/picturepanel.h"
#include "shell/appcontext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tlogin::Tlogin(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("Tlogin"));
    setWindowTitle(QStringLiteral("login"));
    setFixedSize(411, 146);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *picture = new PicturePanel(pictureName(), QColor(0x3a, 0x6e, 0xa5), this);
    picture->setFixedSize(130, 146);

    // "admin" is only the text before the first show; FormShow replaces it with the last saved
    // code.
    usercode = new QLineEdit(QStringLiteral("admin"), this);
    usercode->setObjectName(QStringLiteral("usercode"));
    usercode->setMaxLength(20);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    // The password field shows "*", whatever the style's own mask character is.
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter is handled by the fields themselves; no default button would press twice.
    for (QPushButton *button : {BitBtn1, BitBtn2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFixedWidth(75);
    }

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(10);
    // The labels are the boxes' buddies: a screen reader reads them as the boxes' names.
    auto *codeLabel = new QLabel(QStringLiteral("用    名："), this);
    codeLabel->setBuddy(usercode);
    auto *passwordLabel = new QLabel(QStringLiteral("密    码："), this);
    passwordLabel->setBuddy(password);
    fields->addWidget(codeLabel, 0, 0);
    fields->addWidget(usercode, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(password, 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addSpacing(10);
    buttons->addWidget(BitBtn2);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(16, 16, 18, 14);
    right->addLayout(fields);
    right->addStretch();
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picture);
    layout->addLayout(right);

    connect(BitBtn1, &QPushButton::clicked, this, &Tlogin::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tlogin::reject);
    // Enter in the password box submits just as 确定 does, while Enter in the code box only moves on
    // to the password.
    connect(password, &QLineEdit::returnPressed, this, &Tlogin::BitBtn1Click);
    // qOverload picks the argument-free setFocus, since QWidget::setFocus is overloaded.
    connect(usercode, &QLineEdit::returnPressed, password, qOverload<>(&QWidget::setFocus));
}

Tlogin::~Tlogin()
{
    // Saving here as well stores the code even if the dialog is destroyed without passing through
    // done.
    saveUserCode();
}

QString Tlogin::pictureName()
{
    return QStringLiteral("shell/login.jpg");
}

void Tlogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show; focus goes to the password on every show, since the
    // code is normally prefilled.
    if (!m_shownBefore) {
        m_shownBefore = true;
        FormShow();
    }
    password->setFocus();
}

void Tlogin::FormShow()
{
    // Overwrites the constructor's default text with the last saved code.
    usercode->setText(m_context.settings().lastUserCode());
    // The data module connects at the first statement.
    m_procedure = std::make_unique<LoginProcedure>(m_context.data());
}

void Tlogin::BitBtn1Click()
{
    // Before the first show there is no procedure, so a submit does nothing.
    if (!m_procedure)
        return;
    const LoginProcedure::Result result = m_procedure->attempt(usercode->text(), password->text());
    // Notices are shown one by one, in order, each as an error or a warning box before the outcome
    // is handled.
    for (const LoginProcedure::Notice &notice : result.notices) {
        if (notice.error)
            MessageService::error(this, notice.text);
        else
            MessageService::warning(this, notice.text);
    }
    // The password is cleared before the outcome is acted on, so after Stay the clerk can retype
    // it at once.
    if (result.clearPassword) {
        password->clear();
        password->setFocus();
    }
    switch (result.outcome) {
    case LoginProcedure::Outcome::Accepted:
        // The user is dereferenced only for Accepted, so the procedure must supply one with that
        // outcome.
        m_context.session().setCurrentUser(*result.user);
        accept();
        break;
    case LoginProcedure::Outcome::GiveUp:
        reject();
        break;
    case LoginProcedure::Outcome::Stay:
        break;
    }
}

// Accept, reject and the close button all end in done, so the code is saved whatever the outcome.
void Tlogin::done(int result)
{
    saveUserCode();
    QDialog::done(result);
}

void Tlogin::saveUserCode()
{
    m_context.settings().setLastUserCode(usercode->text());
}
