#pragma once

#include "shell/menucommand.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class AppContext;
class QDialog;
class QWidget;
class TMIDbase;
class WindowRegistry;

// Runs a menu command: the permission question, the refusal text, then the
// window. The main menu and the navigation board both come through here, so
// a command behaves the same from either.
class CommandDispatcher
{
public:
    enum class Result {
        Opened,      // the window or dialog was shown
        Refused,     // the permission was refused and said so
        Unavailable, // nothing to open (no window registered, or an item without a function)
        Failed,      // the database failed; its text was shown
    };

    using PermissionCheck = std::function<bool(const QString &permission)>;
    using ChildOpener = std::function<TMIDbase *(const QString &className)>;

    CommandDispatcher(AppContext &context, WindowRegistry &registry, PermissionCheck hasPermission,
                      ChildOpener openChild, QWidget *dialogParent);

    // True when running the command can open something.
    bool isAvailable(const MenuCommand &command) const;

    Result run(const MenuCommand &command);
    // The command of a document window, opened (or brought to the front)
    // and switched to red for red-ink entry.
    Result runRedEntry(const MenuCommand &command);

    // The dialog of that class, made on first use and kept for the rest of
    // the run so that its entries survive between uses.
    QDialog *dialog(const QString &className);

private:
    // The permission question; Opened when it is held or not asked.
    Result checkPermission(const MenuCommand &command);
    TMIDbase *openChild(const MenuCommand &command);

    AppContext &m_context;
    WindowRegistry &m_registry;
    PermissionCheck m_hasPermission;
    ChildOpener m_openChild;
    QWidget *m_dialogParent;
    QHash<QString, QPointer<QDialog>> m_dialogs;
};
