#pragma once

#include <QString>

class QWidget;

// Every message box of both programs goes through here, so that the texts
// and buttons are the same everywhere and tests can read what was said and
// answer questions without a modal box.
class MessageService
{
public:
    enum class Kind { Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    // YesNoSafeDefault: for questions before something that cannot be undone
    // (clearing data): Enter and Escape both answer 否.
    enum class Choices { YesNo, YesNoCancel, YesNoSafeDefault };

    virtual ~MessageService() = default;

    static MessageService &instance();
    // Replaces the service (tests); null restores the real boxes.
    static void setInstance(MessageService *service);

    static void information(QWidget *parent, const QString &text, const QString &caption = QString());
    static void warning(QWidget *parent, const QString &text, const QString &caption = QString());
    static void error(QWidget *parent, const QString &text, const QString &caption = QString());
    static Answer question(QWidget *parent, const QString &text, const QString &caption,
                           Choices choices = Choices::YesNo);

protected:
    virtual Answer show(QWidget *parent, Kind kind, const QString &text, const QString &caption, Choices choices);
};
