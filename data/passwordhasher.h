#pragma once

#include <QString>

// Passwords are kept as Argon2id hashes of the text the login compares:
// trimmed at both ends and with the letters a-z in upper case.
class PasswordHasher
{
public:
    // Removes blanks and control characters at both ends and upper-cases a-z only.
    static QString normalize(const QString &typed);
    // Blanks and control characters removed at both ends.
    static QString trimmed(const QString &text);

    static QString hash(const QString &typed);
    static bool isHash(const QString &stored);
    // Accepts a hash, or a clear value left by an older database.
    static bool matches(const QString &stored, const QString &typed);
};
