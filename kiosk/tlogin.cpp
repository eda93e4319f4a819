/*
 * Runs the login screen: two text boxes, four picture buttons, a problem banner and a hidden exit
 * corner. login() passes the code and password to KioskLogin::attempt() and maps the result to a
 * signal or a message box. The other buttons only emit signals or ask for confirmation, and the
 * owner decides what happens next. Each time the screen is shown, the last code is filled back in,
 * the exit corner is raised and its tap count starts over.
 */
#include "kiosk/tlogin.h"

#include "data/databaseerror.h"
#include "kiosk/kioskgeometry.h"
#include "kiosk/kiosklogin.h"
#include "widgets/messageservice.h"
#include "widgets/picturefolder.h"
#include "kiosk/taparea.h"
#include "widgets/timagebutton.h"

#include <QLabel>
#include <QLineEdit>

namespace kiosk {

Tlogin::Tlogin(KioskLogin &login, QWidget *parent)
    : KioskScreen(QString::fromUtf8(KioskPictures::LoginBackground), parent)
    , m_login(login)
{
    namespace G = KioskGeometry::Login;
    setObjectName(QStringLiteral("Tlogin"));
    setWindowTitle(QStringLiteral("澄岚仓库查询系统"));

    usercode = new QLineEdit(this);
    usercode->setObjectName(QStringLiteral("usercode"));
    usercode->setGeometry(G::CodeBox);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setGeometry(G::PasswordBox);
    password->setEchoMode(QLineEdit::Password);
    // "*" as on the desk's login, whatever mask character the style would draw.
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The labels are drawn on the background; the boxes carry them as their names.
    usercode->setAccessibleName(QString::fromUtf8(KioskPictures::CodeLabel));
    password->setAccessibleName(QString::fromUtf8(KioskPictures::PasswordLabel));
    // Both boxes get the same font and are registered with watchTextBox().
    for (QLineEdit *box : {usercode, password}) {
        box->setFont(screenFont(26));
        watchTextBox(box);
    }
    // Enter in the password box logs in, just like the "进入" button.
    connect(password, &QLineEdit::returnPressed, this, &Tlogin::login);

    enterButton = pictureButton(KioskPictures::Enter, G::Enter, QStringLiteral("进入"));
    keyboardButton = pictureButton(KioskPictures::LoginKeyboard, G::Keyboard, QStringLiteral("软键盘"));
    powerOffButton = pictureButton(KioskPictures::PowerOff, G::PowerOff, QStringLiteral("关机"));
    closeButton = pictureButton(KioskPictures::Close, G::Close, QStringLiteral("关闭"));
    connect(enterButton, &Timagebutton::onclick, this, &Tlogin::login);
    connect(keyboardButton, &Timagebutton::onclick, this, &Tlogin::keyboardRequested);
    connect(powerOffButton, &Timagebutton::onclick, this, &Tlogin::confirmPowerOff);
    connect(closeButton, &Timagebutton::onclick, this, &Tlogin::exitRequested);

    problemLabel = new QLabel(this);
    problemLabel->setGeometry(G::Problem);
    problemLabel->setWordWrap(true);
    problemLabel->setAlignment(Qt::AlignCenter);
    problemLabel->setFont(screenFont(20, true));
    problemLabel->setStyleSheet(QStringLiteral("QLabel { color: #b00020; background: rgba(255,255,255,220);"
                                               " border-radius: 8px; padding: 8px; }"));
    problemLabel->hide();

    exitArea = new TapArea(this);
    exitArea->setGeometry(KioskGeometry::HiddenArea);
    // The corner requests exit only when KioskLogin says this tap completed the count; earlier
    // taps do nothing visible.
    connect(exitArea, &TapArea::tapped, this, [this] {
        if (m_login.tapExitArea())
            emit exitRequested();
    });
}

void Tlogin::setProblem(const QString &text)
{
    problemLabel->setText(text);
    // Text and visibility change together, so an empty string hides the banner rather than showing
    // an empty box.
    problemLabel->setVisible(!text.isEmpty());
}

void Tlogin::clearPassword()
{
    password->clear();
}

void Tlogin::showEvent(QShowEvent *event)
{
    usercode->setText(m_login.lastCode());
    // The geometry is reapplied and the corner raised on every show, so it stays the topmost
    // widget at that spot. Resetting the count keeps taps from an earlier visit from adding up.
    exitArea->setGeometry(KioskGeometry::HiddenArea);
    exitArea->raise();
    m_login.resetExitTaps();
    // The code is usually prefilled, so focus goes straight to the password.
    password->setFocus();
    KioskScreen::showEvent(event);
}

void Tlogin::login()
{
    KioskLogin::Result result;
    try {
        result = m_login.attempt(usercode->text(), password->text());
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return;
    }
    if (result == KioskLogin::Result::Accepted) {
        emit loggedIn();
        return;
    }
    // A missing code or password is only a warning, and what was typed is kept.
    if (result == KioskLogin::Result::EmptyCode || result == KioskLogin::Result::EmptyPassword) {
        MessageService::warning(this, KioskLogin::message(result));
        return;
    }
    // Any other rejection shows an error, then clears the password and refocuses it for another
    // try.
    MessageService::error(this, KioskLogin::message(result));
    password->clear();
    password->setFocus();
}

void Tlogin::confirmPowerOff()
{
    // Only a Yes answer emits powerOffRequested(); any other answer does nothing.
    if (MessageService::question(this, QStringLiteral("请确认是否关机 ? "), QStringLiteral("澄岚仓库查询系统"))
        == MessageService::Answer::Yes)
        emit powerOffRequested();
}

} // namespace kiosk
