/*
 * Shows a frameless, fixed-size splash centred on the primary screen with its picture, or a blue
 * fallback, and can hold the caller for one to two seconds while events keep being processed.
 */
#include "shell/tdebarkation.h"

#include "shell/picturepanel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

namespace {

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TDebarkation::TDebarkation(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TDebarkation"));
    setFixedSize(492, 330);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PicturePanel(pictureName(), QColor(0x2f, 0x5d, 0x8c), this));
    // With no primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TDebarkation::pictureName()
{
    return QStringLiteral("shell/debarkation.jpg");
}

void TDebarkation::holdTwoSeconds()
{
    // The wait ends at the whole-second boundary two seconds past the start's second: starting at
    // 5.7 s, startSecond is 5 and the loop ends at 7.0 s, 1.3 s later.
    const qint64 startSecond = monotonicMs() / 1000;
    // A timer wakes the loop at the end instead of spinning on the clock.
    QTimer wake;
    wake.setSingleShot(true);
    // The first wake-up is set 1 ms past that boundary: from 5700 ms, 7000 - 5700 + 1 = 1301 ms.
    wake.start(int((startSecond + 2) * 1000 - monotonicMs()) + 1);
    while (startSecond + 2 > monotonicMs() / 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // If the timer has fired but the boundary has not yet passed, a 10 ms restart keeps
        // WaitForMoreEvents from sleeping with nothing due to wake it.
        if (!wake.isActive())
            wake.start(10);
    }
}
