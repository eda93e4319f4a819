/*
 * Helpers for business-window toolbars: makeCommandToolBar builds a fixed bar with 22-pixel icons,
 * and addToolBarAction adds an action with one of the bar's standard style icons and a given
 * object name.
 */
#include "widgets/toolbaraction.h"

#include <QAction>
#include <QToolBar>

QAction *addToolBarAction(QToolBar *toolBar, const QString &text, QStyle::StandardPixmap icon, const QString &objectName)
{
    // The icon comes from the toolbar's own style, so it follows whatever style that bar uses.
    QAction *action = toolBar->addAction(toolBar->style()->standardIcon(icon), text);
    action->setObjectName(objectName);
    return action;
}

QToolBar *makeCommandToolBar(QWidget *parent)
{
    auto *toolBar = new QToolBar(parent);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(22, 22));
    toolBar->setMovable(false);
    return toolBar;
}
