#pragma once

#include "documents/codelookup.h"

#include <QLineEdit>
#include <functional>
#include <optional>

// A header field that names a record by its code: a supplier, a warehouse,
// a business type. It keeps the code and shows it while the clerk edits the
// field; otherwise it shows the record's name. Leaving the field looks the
// typed code up: an unknown code says "查无代码" and keeps the clerk there.
class CodeField : public QLineEdit
{
    Q_OBJECT

public:
    using Lookup = std::function<std::optional<CodeLookup::Record>(const QString &code)>;

    explicit CodeField(QWidget *parent = nullptr);

    void setLookup(Lookup lookup) { m_lookup = std::move(lookup); }

    QString code() const { return m_code; }
    QString name() const { return m_name; }
    // What a document carries now: the typed text while the clerk is in the
    // middle of editing, else the kept code.
    QString currentCode() const;
    bool isEditing() const { return m_editing; }

    // A stored record: its code kept, its name shown.
    void setRecord(const QString &code, const QString &name);
    // A code chosen in a picker: kept and shown as the code until the field
    // is left, when the look-up shows the name.
    void setPickedCode(const QString &code);
    void clearRecord();

    // The look-up of leaving the field, without a message: true when the
    // text is empty or names a record (which is then kept). An unknown code
    // stays typed, and leaving the field next time says nothing about it.
    bool settle();

    // Off while the window goes away: leaving the field then looks nothing up.
    void setLookupEnabled(bool enabled) { m_lookupEnabled = enabled; }

signals:
    // F7 or a double click: the picker, opened "from the field".
    void pickRequested();
    void enterPressed();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class Outcome { Empty, Found, Unknown, Failed };

    Outcome lookUpText();
    void showName();

    Lookup m_lookup;
    QString m_code;
    QString m_name;
    bool m_editing = false;
    bool m_quietOnce = false;
    bool m_lookupEnabled = true;
    bool m_checking = false;
};
