#include "shell/tmidbase.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

TMIDbase::TMIDbase(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

TMIDbase::~TMIDbase()
{
    emit destroying(windowTitle());
}

QString TMIDbase::windowClass() const
{
    return m_windowClass.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_windowClass;
}

void TMIDbase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_activationWatched)
        watchActivation();
}

void TMIDbase::watchActivation()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    m_activationWatched = true;
    // Only a change from another child counts: the work area also reports
    // the same child again after a dialog of its own has closed, and the
    // window's own first activation is no coming back.
    const QPointer<QMdiSubWindow> mine(frame);
    auto previous = std::make_shared<QPointer<QMdiSubWindow>>(mine);
    connect(area, &QMdiArea::subWindowActivated, this, [this, mine, previous](QMdiSubWindow *activated) {
        if (!activated)
            return;
        const bool cameBackHere = activated == mine && *previous != mine;
        *previous = activated;
        if (cameBackHere)
            emit cameBack();
    });
}

void TMIDbase::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !m_activationWatched && isWindow() && isActiveWindow())
        emit cameBack();
}
