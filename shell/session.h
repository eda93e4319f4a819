#pragma once

#include "data/userstore.h"
#include "shell/pickerregistry.h"

#include <QString>

// The few values the windows of stockdesk hand each other: the user the
// login accepted (set once, kept until exit) and the picker values a window
// sets just before it opens a master record window to have a record chosen.
// The application context owns the one session of a run.
class Session
{
public:
    const UserRecord &currentUser() const { return m_user; }
    bool hasUser() const { return m_userSet; }
    void setCurrentUser(const UserRecord &user);
    // Forgets the user and the picker values; registered receivers stay,
    // since their windows still live.
    void clear();

    // The key of the window that opened a master record window: its own key
    // when the menu opened it, a document's or report's key when that window
    // wants a record chosen.
    QString pickerCaller() const { return m_pickerCaller; }
    void setPickerCaller(const QString &key) { m_pickerCaller = key; }
    // Which field of the caller asked: "e" the field itself, "b" the button
    // beside it, "1" or "3" the transfer's issuing or receiving warehouse,
    // "1" or "2" the material range of the receipt and issue report.
    QString pickerMode() const { return m_pickerMode; }
    void setPickerMode(const QString &mode) { m_pickerMode = mode; }
    // The range box of a report criteria dialog that asked: "1" material
    // from, "2" material to, "3" partner from, "4" partner to, "5" warehouse
    // from, "6" warehouse to.
    QString rangeSlot() const { return m_rangeSlot; }
    void setRangeSlot(const QString &slot) { m_rangeSlot = slot; }

    PickerRegistry &pickers() { return m_pickers; }

private:
    UserRecord m_user;
    bool m_userSet = false;
    QString m_pickerCaller;
    QString m_pickerMode;
    QString m_rangeSlot;
    PickerRegistry m_pickers;
};
