#pragma once

#include "kiosk/keyinjector.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>

class Timagebutton;

namespace kiosk {

// "软键盘": a floating keyboard that types into the focused text box of the
// screen beneath. It stays on top and never takes the focus; its keys go
// through the KeyInjector, so the system's input method sees them.
class Tkeyboard : public QWidget
{
    Q_OBJECT

public:
    explicit Tkeyboard(std::unique_ptr<KeyInjector> injector = KeyInjector::forPlatform(), QWidget *parent = nullptr);
    ~Tkeyboard() override;

    // Shows the Caps Lock, Shift, Ctrl and Alt pictures for the real state.
    void showkey();
    // Refreshes the state pictures and shows the window where it belongs.
    void showKeyboard();

    // The key whose label is `label` ("A", "Shift", "Enter 回车").
    Timagebutton *key(const QString &label) const;
    KeyInjector &injector() const { return *m_injector; }
    // Whether a latch or toggle key shows its "y" picture.
    bool showsOn(const QString &label) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void keyTapped(int index);
    void latch(int index, int modifierKey);
    void setOn(int index, bool on);

    std::unique_ptr<KeyInjector> m_injector;
    QList<Timagebutton *> m_keys;
    QList<bool> m_on;
    // Modifiers this keyboard left held down; released when it goes away.
    QSet<int> m_latched;
    // The window typed into; it gets the activation back whenever a
    // platform hands it to the keyboard regardless of its flags.
    QPointer<QWidget> m_typedInto;
};

} // namespace kiosk
