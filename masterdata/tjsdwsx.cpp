/*
 * Changes one unit of measure. setUnit fills the fields and keeps the record, whose key
 * Button1Click passes to UnitStore::change along with the three texts, so setUnit must be called
 * before exec. A refusal shows the store's message and focuses the named field. A success keeps
 * the written record for unit() and accepts.
 */
#include "masterdata/tjsdwsx.h"

#include "data/databaseerror.h"
#include "masterdata/unitdialoglayout.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QLineEdit>
#include <QPushButton>

Tjsdwsx::Tjsdwsx(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tjsdwsx"));
    setWindowTitle(QStringLiteral("jsdwsx"));
    UnitDialogLayout layout(this, {QStringLiteral("代码："), QStringLiteral("名称："), QStringLiteral("科目代码：")});
    Edit1 = layout.field(0);
    Edit2 = layout.field(1);
    Edit3 = layout.field(2);
    Button1 = layout.okButton();
    Button2 = layout.cancelButton();
    connect(Button1, &QPushButton::clicked, this, &Tjsdwsx::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tjsdwsx::setUnit(const UnitRecord &unit)
{
    m_unit = unit;
    Edit1->setText(unit.number);
    Edit2->setText(unit.name);
    // An absent sequence shows as an empty field.
    Edit3->setText(unit.sequence ? QString::number(*unit.sequence) : QString());
    Edit1->setFocus();
}

void Tjsdwsx::Button1Click()
{
    try {
        const UnitSaveResult result =
            UnitStore(m_context.data().businessDatabase()).change(m_unit.key, {Edit1->text(), Edit2->text(), Edit3->text()});
        if (!result.saved()) {
            MessageService::information(this, result.message);
            UnitDialogLayout::focus(result.field, Edit1, Edit2, Edit3);
            return;
        }
        // unit() then returns the record as the store wrote it, not the texts as typed.
        m_unit = result.unit;
        accept();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}
