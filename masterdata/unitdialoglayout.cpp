/*
 * Builds the common form of the unit dialogs: one line edit per label, stacked in a form layout,
 * with an OK and Cancel row pushed to the right beneath it. The static focus helper sends the
 * keyboard focus back to whichever field a refused save names.
 */
#include "masterdata/unitdialoglayout.h"

#include "widgets/formrow.h"
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UnitDialogLayout::UnitDialogLayout(QDialog *dialog, const QStringList &labels)
{
    auto *outer = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    for (const QString &text : labels) {
        QLineEdit *edit = addFormLineEdit(form, dialog, text);
        edit->setMinimumWidth(180);
        // Fields are kept in label order, so field(i) is the edit made for the i-th label passed
        // in.
        m_fields.append(edit);
    }
    outer->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("确定"), dialog);
    m_cancel = new QPushButton(QStringLiteral("取消"), dialog);
    for (QPushButton *button : {m_ok, m_cancel}) {
        // In a QDialog an auto-default button turns into the default one when it takes focus, so
        // both flags are cleared to keep Enter from pressing OK or Cancel.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons->addWidget(button);
    }
    outer->addLayout(buttons);
    dialog->setSizeGripEnabled(false);
}

void UnitDialogLayout::focus(UnitSaveResult::Field field, QLineEdit *code, QLineEdit *name, QLineEdit *sequence)
{
    switch (field) {
    case UnitSaveResult::Field::Code:
        code->setFocus();
        break;
    case UnitSaveResult::Field::Name:
        name->setFocus();
        break;
    case UnitSaveResult::Field::Sequence:
        sequence->setFocus();
        break;
    // None means the entry was saved, so no field takes the focus.
    case UnitSaveResult::Field::None:
        break;
    }
}
