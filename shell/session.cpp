/*
 * Keeps the user with a flag saying one was set; clear resets both and the picker values.
 */
#include "shell/session.h"

void Session::setCurrentUser(const UserRecord &user)
{
    m_user = user;
    m_userSet = true;
}

void Session::clear()
{
    m_user = UserRecord();
    m_userSet = false;
    m_pickerCaller.clear();
    m_pickerMode.clear();
    m_rangeSlot.clear();
}
