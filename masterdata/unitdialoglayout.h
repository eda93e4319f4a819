#pragma once

#include "masterdata/unitstore.h"

#include <QList>
#include <QStringList>

class QDialog;
class QLineEdit;
class QPushButton;

// The small unit dialogs share one look: labelled fields above each other
// (each label the buddy of its field) and 确定 and 取消 below. Neither button
// is a default button, so Enter in a field only does what the field says.
class UnitDialogLayout
{
public:
    UnitDialogLayout(QDialog *dialog, const QStringList &labels);

    QLineEdit *field(int index) const { return m_fields.at(index); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Puts the focus back in the field a refusal names.
    static void focus(UnitSaveResult::Field field, QLineEdit *code, QLineEdit *name, QLineEdit *sequence);

private:
    QList<QLineEdit *> m_fields;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
