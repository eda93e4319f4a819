#pragma once

#include "data/userstore.h"

#include <QString>

// The few values the windows of stockdesk hand each other: the user the
// login accepted (set once, kept until exit) and the key of the window that
// opened a master record window as a picker. The application context owns
// the one session of a run.
class Session
{
public:
    const UserRecord &currentUser() const { return m_user; }
    bool hasUser() const { return m_userSet; }
    void setCurrentUser(const UserRecord &user);
    void clear();

    QString pickerCaller() const { return m_pickerCaller; }
    void setPickerCaller(const QString &key) { m_pickerCaller = key; }

private:
    UserRecord m_user;
    bool m_userSet = false;
    QString m_pickerCaller;
};
