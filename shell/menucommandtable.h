#pragma once

#include "shell/menucommand.h"

#include <QList>
#include <QStringList>

// The main menu as data, in menu order, separators included. The main
// window builds its menu from it and the dispatcher runs its entries.
class MenuCommandTable
{
public:
    static const QList<MenuCommand> &commands();
    // Commands that only the navigation board offers (the statistics
    // reports); they are not in the menu.
    static const QList<MenuCommand> &boardCommands();
    // Null when no command of the menu or the board has that object name.
    static const MenuCommand *find(const QString &objectName);
    // Menus that exist without an entry in the menu bar; their commands still run.
    static const QStringList &hiddenMenus();

    static QString refusedText();       // documents, queries and reports
    static QString refusedSystemText(); // system settings
};
