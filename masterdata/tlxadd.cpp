/*
 * One dialog both adds and changes entries of a business type list. prepareAdd or prepareChange
 * must run before exec. They set the mode, the list and the entry id that Button1Click hands to
 * BusinessTypeStore, and they fill or empty the two fields. A refusal shows the store's message
 * and keeps the dialog open with what was typed. A success keeps the saved id for savedId and
 * accepts.
 */
#include "masterdata/tlxadd.h"

#include "data/databaseerror.h"
#include "masterdata/businesstypestore.h"
#include "shell/appcontext.h"
#include "widgets/messageservice.h"
#include "widgets/formrow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tlxadd::Tlxadd(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Tlxadd"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *form = new QFormLayout;
    const auto field = [this, form](const QString &caption) {
        QLineEdit *edit = addFormLineEdit(form, this, caption);
        edit->setMinimumWidth(200);
        return edit;
    };
    Edit1 = field(QStringLiteral("代码："));
    Edit2 = field(QStringLiteral("名称："));
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("关闭"), this);
    // As the default button, 确定 is pressed by Enter in either field; 关闭 is not auto-default, so
    // Enter does not press it.
    Button1->setDefault(true);
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tlxadd::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tlxadd::prepareAdd(int list)
{
    m_mode = Mode::Add;
    m_list = list;
    // m_id is used only by change, so add clears it.
    m_id = 0;
    setWindowTitle(QStringLiteral("类型增加"));
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void Tlxadd::prepareChange(int list, int id, const QString &number, const QString &name)
{
    m_mode = Mode::Change;
    m_list = list;
    m_id = id;
    setWindowTitle(QStringLiteral("类型修改"));
    Edit1->setText(number);
    Edit2->setText(name);
    Edit1->setFocus();
}

void Tlxadd::Button1Click()
{
    try {
        const BusinessTypeStore store(m_context.data().businessDatabase());
        // Add ignores m_id; change passes it along with the list.
        const BusinessTypeSaveResult result = m_mode == Mode::Add ? store.add(m_list, Edit1->text(), Edit2->text())
                                                                  : store.change(m_id, m_list, Edit1->text(), Edit2->text());
        if (!result.saved()) {
            MessageService::information(this, result.message);
            return;
        }
        // For an add this is the new entry's id as the store gives it.
        m_savedId = result.id;
        accept();
    } catch (const DatabaseError &error) {
        MessageService::error(this, error.message());
    }
}
