#pragma once

#include "shell/commandpreset.h"

#include <QString>
#include <QStringList>

// One entry of the main menu: where it sits, what it asks and what it opens.
// An entry without an object name is a separator.
struct MenuCommand
{
    enum class Action {
        Nothing,   // an item without a function
        OpenChild, // openchild of a TMIDbase window
        Modal,     // a dialog made once per run, preset, shown modally
    };

    QStringList menus; // from the menu bar down, e.g. {"报表分析", "入库管理", "日期报表"}
    QString caption;
    QString objectName;
    QString permission; // empty: opens without asking
    QString refusal;    // information text when the permission is refused
    Action action = Action::Nothing;
    QString target;       // class name of the window or dialog
    QString pickerCaller; // written to Session before a master record window opens
    CommandPreset preset;
    bool hidden = false;

    bool isSeparator() const { return objectName.isEmpty(); }
    // "报表分析 › 入库管理 › 日期报表 › 采购入库单明细报表"
    QString path() const { return (menus + QStringList{caption}).join(QStringLiteral(" › ")); }
};
