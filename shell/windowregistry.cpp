/*
 * Keeps two name-keyed tables of factories in one process-wide instance: one for MDI child
 * windows, and one for dialogs with an optional preset applier. Every registration, and every
 * removal that found the name, emits changed(), which the main window uses to recompute its menu
 * items.
 */
#include "shell/windowregistry.h"

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::registerChild(const QString &className, ChildFactory factory)
{
    // Registering a name again replaces its factory and still emits changed().
    m_children.insert(className, std::move(factory));
    emit changed();
}

void WindowRegistry::registerDialog(const QString &className, DialogFactory factory, PresetApplier applyPreset)
{
    m_dialogs.insert(className, DialogEntry{std::move(factory), std::move(applyPreset)});
    emit changed();
}

void WindowRegistry::unregister(const QString &className)
{
    const bool wasChild = m_children.remove(className);
    const bool wasDialog = m_dialogs.remove(className);
    // Emits only when the name was in at least one table.
    if (wasChild || wasDialog)
        emit changed();
}

TMIDbase *WindowRegistry::createChild(const QString &className, AppContext &context) const
{
    const auto found = m_children.constFind(className);
    return found == m_children.cend() ? nullptr : (*found)(context);
}

QDialog *WindowRegistry::createDialog(const QString &className, AppContext &context, QWidget *parent) const
{
    const auto found = m_dialogs.constFind(className);
    return found == m_dialogs.cend() ? nullptr : found->create(context, parent);
}

void WindowRegistry::applyPreset(const QString &className, QDialog *dialog, const CommandPreset &preset) const
{
    const auto found = m_dialogs.constFind(className);
    // A dialog registered without an applier ignores presets.
    if (found != m_dialogs.cend() && found->applyPreset)
        found->applyPreset(dialog, preset);
}
