#include "shell/session.h"

void Session::setCurrentUser(const UserRecord &user)
{
    m_user = user;
    m_userSet = true;
}

void Session::clear()
{
    *this = Session();
}
