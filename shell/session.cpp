#include "session.h"

namespace {
UserRecord user;
bool userSet = false;
QString caller;
} // namespace

const UserRecord &Session::currentUser()
{
    return user;
}

bool Session::hasUser()
{
    return userSet;
}

void Session::setCurrentUser(const UserRecord &record)
{
    user = record;
    userSet = true;
}

void Session::clear()
{
    user = UserRecord();
    userSet = false;
    caller.clear();
}

QString Session::pickerCaller()
{
    return caller;
}

void Session::setPickerCaller(const QString &key)
{
    caller = key;
}
