/*
 * Keeps one receiver per caller key, paired with a guard on its owner, and answers lookups only
 * while that owner still exists.
 */
#include "shell/pickerregistry.h"

#include <QObject>

void PickerRegistry::add(const QString &callerKey, PickerReceiver *receiver, QObject *owner)
{
    // A second add under the same key replaces the earlier entry.
    m_entries.insert(callerKey, Entry{receiver, owner});
}

void PickerRegistry::remove(const QString &callerKey)
{
    m_entries.remove(callerKey);
}

PickerReceiver *PickerRegistry::receiver(const QString &callerKey) const
{
    const auto found = m_entries.constFind(callerKey);
    // The QPointer turns null once the owner is destroyed, so a lapsed entry reads as no one
    // waiting.
    if (found == m_entries.constEnd() || !found->owner)
        return nullptr;
    return found->receiver;
}
