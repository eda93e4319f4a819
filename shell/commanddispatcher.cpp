/*
 * Turns a MenuCommand into a shown window or dialog and reports a Result. Both run and runRedEntry
 * follow one order. First isAvailable asks the WindowRegistry for the target class. Then
 * checkPermission asks the injected callback and shows the refusal or database text. Only after
 * that is the child opened through the injected opener, or the dialog fetched, preset and shown
 * modally. m_dialogs is the only state kept between calls, and the context and registry are held
 * by reference, so they must outlive the dispatcher.
 */
#include "shell/commanddispatcher.h"

#include "data/databaseerror.h"
#include "widgets/messageservice.h"
#include "shell/appcontext.h"
#include "shell/redentrywindow.h"
#include "shell/tmidbase.h"
#include "shell/windowregistry.h"

#include <QDialog>

CommandDispatcher::CommandDispatcher(AppContext &context, WindowRegistry &registry, PermissionCheck hasPermission,
                                     ChildOpener openChild, QWidget *dialogParent)
    : m_context(context),
      m_registry(registry),
      m_hasPermission(std::move(hasPermission)),
      m_openChild(std::move(openChild)),
      m_dialogParent(dialogParent)
{
}

bool CommandDispatcher::isAvailable(const MenuCommand &command) const
{
    // Nothing falls through to false, so an item without a function is Unavailable before any
    // permission question.
    switch (command.action) {
    case MenuCommand::Action::OpenChild:
        return m_registry.hasChild(command.target);
    case MenuCommand::Action::Modal:
        return m_registry.hasDialog(command.target);
    case MenuCommand::Action::Nothing:
        break;
    }
    return false;
}

CommandDispatcher::Result CommandDispatcher::checkPermission(const MenuCommand &command)
{
    // An empty permission skips the callback, so such a command can never end Refused or Failed.
    if (command.permission.isEmpty())
        return Result::Opened;
    try {
        if (m_hasPermission(command.permission))
            return Result::Opened;
        MessageService::information(m_dialogParent, command.refusal);
        return Result::Refused;
    } catch (const DatabaseError &error) {
        MessageService::error(m_dialogParent, error.message());
        return Result::Failed;
    }
}

TMIDbase *CommandDispatcher::openChild(const MenuCommand &command)
{
    // Written before the opener runs; an empty caller leaves whatever the session already held.
    if (!command.pickerCaller.isEmpty())
        m_context.session().setPickerCaller(command.pickerCaller);
    return m_openChild(command.target);
}

CommandDispatcher::Result CommandDispatcher::run(const MenuCommand &command)
{
    if (!isAvailable(command))
        return Result::Unavailable;
    if (const Result asked = checkPermission(command); asked != Result::Opened)
        return asked;

    if (command.action == MenuCommand::Action::OpenChild)
        return openChild(command) ? Result::Opened : Result::Unavailable;

    // Only Modal commands reach this point, since isAvailable already turned Nothing away.
    QDialog *shown = dialog(command.target);
    if (!shown)
        return Result::Unavailable;
    m_registry.applyPreset(command.target, shown, command.preset);
    shown->exec();
    return Result::Opened;
}

CommandDispatcher::Result CommandDispatcher::runRedEntry(const MenuCommand &command)
{
    if (command.action != MenuCommand::Action::OpenChild || !isAvailable(command))
        return Result::Unavailable;
    if (const Result asked = checkPermission(command); asked != Result::Opened)
        return asked;
    // A child that is not a RedEntryWindow gives Unavailable, although it has already been opened
    // by then.
    auto *document = dynamic_cast<RedEntryWindow *>(openChild(command));
    if (!document)
        return Result::Unavailable;
    document->enterRed();
    return Result::Opened;
}

QDialog *CommandDispatcher::dialog(const QString &className)
{
    // operator[] inserts a null QPointer on first lookup, and a QPointer turns null when its
    // dialog is destroyed, so a deleted dialog is made again on the next call.
    QPointer<QDialog> &kept = m_dialogs[className];
    if (!kept)
        kept = m_registry.createDialog(className, m_context, m_dialogParent);
    return kept;
}
