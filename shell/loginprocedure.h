#pragma once

#include "data/userstore.h"

#include <QList>
#include <QString>
#include <optional>

class TData;

// What the login dialog does with a press of 确定, without the dialog: the
// checks of the typed texts, the connection, the password comparison and
// the count of failures that ends the program at the third.
class LoginProcedure
{
public:
    enum class Outcome {
        Stay,      // the dialog stays for another try
        Accepted,  // `user` holds the user
        GiveUp,    // third failure: the program ends
    };

    struct Notice
    {
        bool error = false; // error box; otherwise a warning
        QString text;
    };

    struct Result
    {
        Outcome outcome = Outcome::Stay;
        QList<Notice> notices; // shown in this order
        bool clearPassword = false;
        std::optional<UserRecord> user;
    };

    static constexpr int MaxFailures = 3;

    explicit LoginProcedure(TData &data);

    Result attempt(const QString &code, const QString &password);
    int failures() const { return m_failures; }

    static QString emptyUserText();
    static QString emptyPasswordText();
    static QString serverUnavailableText();
    static QString wrongPasswordText();
    static QString notAllowedText();

private:
    TData &m_data;
    int m_failures = 0;
};
