/*
 * Adds a unit of measure by passing the three typed texts to UnitStore::add. A refusal shows the
 * store's message and focuses the field it names. A success stores the new record for addedUnit,
 * empties the fields and accepts.
 */
#include "masterdata/tjldwtj.h"

#include "data/databaseerror.h"
#include "masterdata/unitdialoglayout.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"

#include <QLineEdit>
#include <QPushButton>

Tjldwtj::Tjldwtj(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tjldwtj"));
    setWindowTitle(QStringLiteral("jldwtj"));
    UnitDialogLayout layout(this, {QStringLiteral("代码："), QStringLiteral("名称："), QStringLiteral("序号：")});
    Edit1 = layout.field(0);
    Edit2 = layout.field(1);
    Edit3 = layout.field(2);
    Button1 = layout.okButton();
    Button2 = layout.cancelButton();

    connect(Edit1, &QLineEdit::returnPressed, Edit2, [this] { Edit2->setFocus(); });
    connect(Edit2, &QLineEdit::returnPressed, Edit3, [this] { Edit3->setFocus(); });
    connect(Edit3, &QLineEdit::returnPressed, Button1, &QPushButton::click);
    connect(Button1, &QPushButton::clicked, this, &Tjldwtj::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tjldwtj::Button1Click()
{
    try {
        // The three texts go to the store as typed; checking them is left to add.
        const UnitSaveResult result =
            UnitStore(m_context.data().businessDatabase()).add({Edit1->text(), Edit2->text(), Edit3->text()});
        if (!result.saved()) {
            MessageService::information(this, result.message);
            UnitDialogLayout::focus(result.field, Edit1, Edit2, Edit3);
            return;
        }
        m_added = result.unit;
        // The fields are emptied because Tjldw keeps this dialog and reuses it for the next add.
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        accept();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}
