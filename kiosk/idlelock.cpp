/*
 * Tracks the time of the program's last key, pointer, touch or tablet input through an
 * application-wide event filter, and a once-a-second timer compares it with the clock, emitting
 * idle() once more than Limit milliseconds have passed. The check is skipped while the pause
 * predicate answers true.
 */
#include "kiosk/idlelock.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>

IdleLock::IdleLock(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        // Without an injected clock, steady_clock milliseconds are used, so changing the wall
        // clock cannot shorten or stretch the idle period.
        m_clock = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
    m_last = m_clock();
    m_timer.setInterval(CheckInterval);
    connect(&m_timer, &QTimer::timeout, this, &IdleLock::check);
}

IdleLock::~IdleLock()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void IdleLock::start()
{
    // m_installed keeps a second start() from installing the filter twice; touch() makes the
    // period start now.
    if (!m_installed && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        m_installed = true;
    }
    touch();
    m_timer.start();
}

void IdleLock::check()
{
    if (m_paused && m_paused())
        return;
    const qint64 now = m_clock();
    // Strictly more than Limit: 66666 ms fires nothing, 66667 fires. Resetting m_last spaces
    // repeated idle() signals a full Limit apart instead of every second.
    if (now - m_last > Limit) {
        m_last = now;
        emit idle();
    }
}

void IdleLock::touch()
{
    m_last = m_clock();
}

bool IdleLock::isInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool IdleLock::eventFilter(QObject *watched, QEvent *event)
{
    if (isInput(event))
        m_last = m_clock();
    // Input is never consumed, only timed.
    return QObject::eventFilter(watched, event);
}
