#pragma once

#include "shell/commandpreset.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class AppContext;
class QDialog;
class QWidget;
class TMIDbase;

// Where the windows of the other subsystems make themselves known to the
// shell, by the class name the menu table names them with. A command whose
// window is not registered stays disabled; changed() lets the menu follow
// registrations made after it was built.
class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    using ChildFactory = std::function<TMIDbase *(AppContext &context)>;
    using DialogFactory = std::function<QDialog *(AppContext &context, QWidget *parent)>;
    using PresetApplier = std::function<void(QDialog *, const CommandPreset &)>;

    static WindowRegistry &instance();

    void registerChild(const QString &className, ChildFactory factory);
    void registerDialog(const QString &className, DialogFactory factory, PresetApplier applyPreset = {});
    void unregister(const QString &className);

    bool hasChild(const QString &className) const { return m_children.contains(className); }
    bool hasDialog(const QString &className) const { return m_dialogs.contains(className); }

    // A new window, or null when the class is not registered.
    TMIDbase *createChild(const QString &className, AppContext &context) const;
    QDialog *createDialog(const QString &className, AppContext &context, QWidget *parent) const;
    void applyPreset(const QString &className, QDialog *dialog, const CommandPreset &preset) const;

signals:
    // A class was registered or unregistered.
    void changed();

private:
    struct DialogEntry
    {
        DialogFactory create;
        PresetApplier applyPreset;
    };
    QHash<QString, ChildFactory> m_children;
    QHash<QString, DialogEntry> m_dialogs;
};
