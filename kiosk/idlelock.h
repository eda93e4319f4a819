#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Returns an unattended terminal to its login screen: any key or pointer
// input anywhere in the program counts as activity, and a check once a
// second reports idle() after Limit milliseconds without any. The clock is
// injected so that tests can move time on.
class IdleLock : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // milliseconds, never going back
    static constexpr qint64 Limit = 66666;
    static constexpr int CheckInterval = 1000;

    explicit IdleLock(Clock clock = {}, QObject *parent = nullptr);
    ~IdleLock() override;

    // While this answers true (the login screen shows) nothing is checked.
    void setPausedWhile(std::function<bool()> paused) { m_paused = std::move(paused); }

    // Watches the whole program's input and starts the once-a-second check.
    void start();
    void check();
    void touch();
    qint64 lastActivity() const { return m_last; }

    static bool isInput(const QEvent *event);

signals:
    void idle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Clock m_clock;
    std::function<bool()> m_paused;
    QTimer m_timer;
    qint64 m_last = 0;
    bool m_installed = false;
};
