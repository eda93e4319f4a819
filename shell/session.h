#pragma once

#include "userstore.h"

#include <QString>

// The few values the windows of stockdesk hand each other: the user the
// login accepted (set once, kept until exit) and the key of the window that
// opened a master record window as a picker.
class Session
{
public:
    static const UserRecord &currentUser();
    static bool hasUser();
    static void setCurrentUser(const UserRecord &user);
    // Tests start each case without a user.
    static void clear();

    static QString pickerCaller();
    static void setPickerCaller(const QString &key);
};
