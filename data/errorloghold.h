#pragma once

#include <QStringList>

// Holds back what failures in this thread would write to the error log
// while it lives, for a caller that expects one failure and handles it, so
// that the log keeps to what went wrong. `discard` drops what was held;
// otherwise it is written when the hold ends. Holds nest.
class ErrorLogHold
{
public:
    ErrorLogHold();
    ~ErrorLogHold();
    ErrorLogHold(const ErrorLogHold &) = delete;
    ErrorLogHold &operator=(const ErrorLogHold &) = delete;

    void discard();

    // Keeps `entry` in this thread's innermost hold; false when none is open.
    static bool take(const QString &entry);

private:
    ErrorLogHold *m_outer;
    QStringList m_entries;
};
