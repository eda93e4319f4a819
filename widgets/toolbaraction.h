#pragma once

#include <QString>
#include <QStyle>

class QAction;
class QToolBar;
class QWidget;

// A toolbar command with the style's standard picture and an object name that
// tests and the accessibility bus find it by.
QAction *addToolBarAction(QToolBar *toolBar, const QString &text, QStyle::StandardPixmap icon, const QString &objectName);

// The command bar of a business window: captions under the pictures, fixed
// in place, named "toolBar".
QToolBar *makeCommandToolBar(QWidget *parent);
