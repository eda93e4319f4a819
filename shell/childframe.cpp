#include "shell/childframe.h"

#include "shell/tmidbase.h"

#include <QCloseEvent>

ChildFrame::ChildFrame(TMIDbase *child, QWidget *parent)
    : QMdiSubWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(child);
    child->installEventFilter(this);
}

bool ChildFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::Close && !m_closing) {
        // The window closes itself: the frame closes instead, once the
        // window's own close has returned, and asks the window then.
        event->ignore();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void ChildFrame::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QMdiSubWindow::closeEvent(event);
    m_closing = false;
}
