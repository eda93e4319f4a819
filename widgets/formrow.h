#pragma once

#include <QString>

class QFormLayout;
class QLineEdit;
class QWidget;

// A form row whose caption ("货架名称：") is the buddy of its field and,
// without the colon, the field's accessible name.
void addFormRow(QFormLayout *form, const QString &caption, QWidget *field);
// The same for a new line edit made in `parent`.
QLineEdit *addFormLineEdit(QFormLayout *form, QWidget *parent, const QString &caption);
