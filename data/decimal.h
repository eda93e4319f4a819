#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>
#include <stdexcept>

// A value the exact decimal type cannot hold, or a division by zero.
class DecimalError : public std::runtime_error
{
public:
    explicit DecimalError(const QString &message);

    QString message() const { return m_message; }

private:
    QString m_message;
};

// An exact decimal with ten places: quantities, prices, amounts and balances.
// Fixed point on a signed 128-bit integer holding the value times 10^10, so
// the widest column, NUMERIC(28,10), fits with headroom. Results of * and /
// are rounded half away from zero at the tenth place; anything beyond the
// range throws DecimalError rather than wrapping.
class Decimal
{
public:
    static constexpr int Places = 10;
    // The widest stored column has 18 digits before the point.
    static constexpr int MaxInputIntegerDigits = 18;

    struct Parsed;

    Decimal() = default;
    Decimal(int value);
    Decimal(qint64 value);

    static Decimal fromScaled(__int128 scaled);
    __int128 scaled() const { return m_scaled; }

    // Machine text as the engines give it: "-12.5", ".5", "5.55111512312578e-17", "1.2E+3".
    static std::optional<Decimal> fromText(QStringView text);
    // A value read from a query; nullopt for NULL or what is not a number.
    static std::optional<Decimal> fromSql(const QVariant &value);
    // A clerk's typing: blanks around, "-.5", "12.", "1,234.5". Never throws.
    static Parsed parseInput(const QString &typed);

    // Plain text without exponent or trailing zeros: "2.2346", "-0.5", "12".
    QString toString() const;

    Decimal rounded(int places) const;
    Decimal roundedSignificant(int digits) const;

    bool isZero() const { return m_scaled == 0; }
    int signum() const { return m_scaled > 0 ? 1 : (m_scaled < 0 ? -1 : 0); }
    Decimal abs() const;

    Decimal operator-() const;
    Decimal &operator+=(const Decimal &other);
    Decimal &operator-=(const Decimal &other);
    Decimal &operator*=(const Decimal &other);
    Decimal &operator/=(const Decimal &other);

    friend Decimal operator+(Decimal a, const Decimal &b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal &b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal &b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal &b) { return a /= b; }

    friend bool operator==(const Decimal &a, const Decimal &b) { return a.m_scaled == b.m_scaled; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
    {
        return a.m_scaled < b.m_scaled   ? std::strong_ordering::less
               : a.m_scaled > b.m_scaled ? std::strong_ordering::greater
                                         : std::strong_ordering::equal;
    }

private:
    __int128 m_scaled = 0;
};

// What a clerk typed: a value, or the message telling why it is not one.
struct Decimal::Parsed
{
    std::optional<Decimal> value;
    QString error;
    bool empty = false;
};

Q_DECLARE_METATYPE(Decimal)
