#include "documents/codefield.h"

#include "data/databaseerror.h"
#include "widgets/messageservice.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CodeField::CodeField(QWidget *parent)
    : QLineEdit(parent)
{
}

QString CodeField::currentCode() const
{
    return m_editing ? text().trimmed() : m_code;
}

void CodeField::setRecord(const QString &code, const QString &name)
{
    m_code = code;
    m_name = name;
    m_quietOnce = false;
    m_editing = hasFocus();
    setText(m_editing ? m_code : m_name);
    setCursorPosition(0);
}

void CodeField::setPickedCode(const QString &code)
{
    m_code = code;
    m_quietOnce = false;
    m_editing = true;
    setText(code);
}

void CodeField::clearRecord()
{
    m_code.clear();
    m_name.clear();
    m_quietOnce = false;
    m_editing = hasFocus();
    clear();
}

bool CodeField::settle()
{
    if (!m_editing)
        return true;
    switch (lookUpText()) {
    case Outcome::Empty:
    case Outcome::Found:
        return true;
    case Outcome::Unknown:
    case Outcome::Failed:
        break;
    }
    m_quietOnce = true;
    return false;
}

CodeField::Outcome CodeField::lookUpText()
{
    const QString typed = text().trimmed();
    if (typed.isEmpty()) {
        m_code.clear();
        m_name.clear();
        m_editing = false;
        clear();
        return Outcome::Empty;
    }
    std::optional<CodeLookup::Record> found;
    try {
        if (m_lookup)
            found = m_lookup(typed);
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
        return Outcome::Failed;
    }
    if (!found)
        return Outcome::Unknown;
    m_code = found->number;
    m_name = found->name;
    m_editing = false;
    showName();
    return Outcome::Found;
}

void CodeField::showName()
{
    if (hasFocus()) {
        // Still in the field (a save from the keyboard): the code stays shown.
        m_editing = true;
        setText(m_code);
        return;
    }
    setText(m_name);
    setCursorPosition(0);
}

void CodeField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Back from another window (a message box, a picker): the clerk is still
    // in the field. A field entered while its window was not yet active (the
    // click that brings the first window after the login up) gets its focus
    // only now, with the same reason, and is entered like any other.
    if ((reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && m_editing)
        return;
    m_quietOnce = false;
    if (!m_editing) {
        m_editing = true;
        setText(m_code);
        selectAll();
    }
}

void CodeField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Another window came to the front (a message box, a picker): the clerk
    // has not left the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (!m_editing || !m_lookupEnabled || m_checking)
        return;
    if (m_quietOnce) {
        m_quietOnce = false;
        return;
    }
    m_checking = true;
    const Outcome outcome = lookUpText();
    if (outcome == Outcome::Unknown) {
        MessageService::information(this, QStringLiteral("查无代码"));
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    m_checking = false;
}

void CodeField::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F7:
        emit pickRequested();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CodeField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit pickRequested();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}
