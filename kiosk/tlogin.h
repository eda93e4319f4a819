#pragma once

#include "kiosk/kioskscreen.h"

class KioskLogin;
class QLabel;
class QLineEdit;
class TapArea;
class Timagebutton;

namespace kiosk {

// The kiosk's login screen: unlocks the terminal; nobody stays logged in.
class Tlogin : public KioskScreen
{
    Q_OBJECT

public:
    explicit Tlogin(KioskLogin &login, QWidget *parent = nullptr);

    // Why the database cannot be reached, shown on the screen; empty hides it.
    void setProblem(const QString &text);
    void clearPassword();

    QLineEdit *usercode = nullptr;
    QLineEdit *password = nullptr;
    Timagebutton *enterButton = nullptr;
    Timagebutton *keyboardButton = nullptr;
    Timagebutton *powerOffButton = nullptr;
    Timagebutton *closeButton = nullptr;
    TapArea *exitArea = nullptr;
    QLabel *problemLabel = nullptr;

public slots:
    void login();

signals:
    void loggedIn();
    // "关闭", or the sixth tap on the hidden corner.
    void exitRequested();
    // "关机" was confirmed.
    void powerOffRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirmPowerOff();

    KioskLogin &m_login;
};

} // namespace kiosk
