#pragma once

#include <QMdiSubWindow>

class TMIDbase;

// The frame of one child window in the main window's work area. The frame
// owns the window and is the only one that ever destroys it: a window that
// closes itself asks its frame to close, the frame asks the window (which
// may still refuse) and then goes, taking the window along. Nothing reaches
// from the window back into the frame, so no frame is touched while it is
// being destroyed.
class ChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit ChildFrame(TMIDbase *child, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closing = false;
};
