#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class PickerReceiver;
class QObject;

// Which window waits for a pick under which picker caller key ("cglk",
// "djmxbbcx", ...). A document or report window adds itself when it is made;
// the entry lapses by itself when the window's QObject is destroyed.
class PickerRegistry
{
public:
    // `owner` is the QObject whose life the receiver shares (usually the
    // window that implements it).
    void add(const QString &callerKey, PickerReceiver *receiver, QObject *owner);
    void remove(const QString &callerKey);

    // The receiver of that key, or null when none is waiting.
    PickerReceiver *receiver(const QString &callerKey) const;

private:
    struct Entry
    {
        PickerReceiver *receiver = nullptr;
        QPointer<QObject> owner;
    };
    QHash<QString, Entry> m_entries;
};
