/*
 * Routes every message box through one instance: the static helpers call instance().show(), which
 * builds a QMessageBox unless setInstance installed a replacement. Non-question kinds get a single
 * 确定 button and answer Ok; questions get 是 and 否, plus 取消 for YesNoCancel, with default and escape
 * buttons picked from Choices.
 */
#include "widgets/messageservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Not owned: setInstance stores the pointer as given, so the replacement must stay alive until it
// is reset with null.
MessageService *replacement = nullptr;

// Caption used when none is passed: the title of the parent's top-level window, or the application
// display name when there is no parent or that title is empty.
QString defaultCaption(QWidget *parent)
{
    if (parent && !parent->window()->windowTitle().isEmpty())
        return parent->window()->windowTitle();
    return QApplication::applicationDisplayName();
}

} // namespace

MessageService &MessageService::instance()
{
    static MessageService real;
    return replacement ? *replacement : real;
}

void MessageService::setInstance(MessageService *service)
{
    replacement = service;
}

void MessageService::information(QWidget *parent, const QString &text, const QString &caption)
{
    // Choices has no effect for non-question kinds; YesNo only fills the argument.
    instance().show(parent, Kind::Information, text, caption, Choices::YesNo);
}

void MessageService::warning(QWidget *parent, const QString &text, const QString &caption)
{
    instance().show(parent, Kind::Warning, text, caption, Choices::YesNo);
}

void MessageService::error(QWidget *parent, const QString &text, const QString &caption)
{
    instance().show(parent, Kind::Error, text, caption, Choices::YesNo);
}

MessageService::Answer MessageService::question(QWidget *parent, const QString &text, const QString &caption,
                                                Choices choices)
{
    return instance().show(parent, Kind::Question, text, caption, choices);
}

MessageService::Answer MessageService::show(QWidget *parent, Kind kind, const QString &text, const QString &caption,
                                            Choices choices)
{
    // Indexed by the Kind value, so this order must match the enum order Information, Warning,
    // Error, Question.
    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    QMessageBox box(icons[int(kind)], caption.isEmpty() ? defaultCaption(parent) : caption, text, QMessageBox::NoButton,
                    parent);
    if (kind != Kind::Question) {
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.exec();
        return Answer::Ok;
    }
    QPushButton *yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    QPushButton *cancel = choices == Choices::YesNoCancel ? box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole)
                                                          : nullptr;
    // With YesNoSafeDefault, Enter presses 否; for the other choices it presses 是.
    box.setDefaultButton(choices == Choices::YesNoSafeDefault ? no : yes);
    // Escape presses 取消 when it is shown, otherwise 否.
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (cancel && box.clickedButton() == cancel)
        return Answer::Cancel;
    // Any outcome other than 是 or a shown 取消 answers No.
    return Answer::No;
}
