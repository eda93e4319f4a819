/*
 * Hashes and checks passwords with libsodium's Argon2id string format at its interactive limits,
 * always on the normalized text: trimmed of code units up to 0x20, with only a-z upper-cased.
 * ensureSodium runs before every libsodium call.
 */
#include "data/passwordhasher.h"

#include "data/databaseerror.h"

#include <sodium.h>

namespace {

void ensureSodium()
{
    // The static runs sodium_init once per process, and a failed start is remembered, so every
    // later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DatabaseError(QStringLiteral("无法初始化密码库"));
}

} // namespace

QString PasswordHasher::trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only code units up to 0x20 count, so DEL and non-ASCII spaces stay.
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString PasswordHasher::normalize(const QString &typed)
{
    QString text = trimmed(typed);
    for (QChar &c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return text;
}

QString PasswordHasher::hash(const QString &typed)
{
    ensureSodium();
    const QByteArray secret = normalize(typed).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.constData(), static_cast<unsigned long long>(secret.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw DatabaseError(QStringLiteral("密码加密失败：内存不足"));
    return QString::fromLatin1(out);
}

bool PasswordHasher::isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool PasswordHasher::matches(const QString &stored, const QString &typed)
{
    // A stored clear value is normalized as well, so its ends and letter case are ignored.
    if (!isHash(stored))
        return normalize(stored) == normalize(typed);
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    const QByteArray secret = normalize(typed).toUtf8();
    return crypto_pwhash_str_verify(hashed.constData(), secret.constData(),
                                    static_cast<unsigned long long>(secret.size()))
        == 0;
}
