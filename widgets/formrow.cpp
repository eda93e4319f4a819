/*
 * Builds labelled form rows: the caption label is made the field's buddy, and the caption becomes
 * the field's accessible name.
 */
#include "widgets/formrow.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

void addFormRow(QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    // Only the full-width colon "：" is removed; an ASCII colon would stay in the accessible name.
    field->setAccessibleName(QString(caption).remove(QStringLiteral("：")));
    form->addRow(label, field);
}

QLineEdit *addFormLineEdit(QFormLayout *form, QWidget *parent, const QString &caption)
{
    auto *edit = new QLineEdit(parent);
    addFormRow(form, caption, edit);
    return edit;
}
